// Saving the capture window's image: the four formats into the capture folder, the "Capt"
// default, the extension rules of the save dialog, the replace question, a file that cannot be
// replaced, a failed write that keeps the old file, the reveal, and the name field's filter.
#include "app_test_main.h"
#include "file_contents.h"
#include "file_size_limit.h"
#include "save_fixture.h"

#include "shared/fncts_text.h"
#include "shared/localisation.h"
#include "windows/winpref.h"

#include <QCheckBox>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Builds the replace question the window is expected to show by joining fragments 1 and 2 of the
// localised replace text around the file name, so each test compares the whole sentence and not
// just a piece of it.
QString replaceQuestion(const QString &name)
{
    return Fncts::FracTexte(Localisation::Txt_NomExisteRempl(), 1) + name
           + Fncts::FracTexte(Localisation::Txt_NomExisteRempl(), 2);
}

} // namespace

// Each private slot is one Qt Test case run against the single capture window. init resets that
// window and empties the capture folder before every case, and cleanup checks that every scripted
// dialog answer was used.
class SaveCaptureTest : public QObject {
    Q_OBJECT
    CaptureFixture f;
    QString picture; // 30 x 20 at 144 dpi

    // Joins a bare file name to the fixture's capture folder, which is where a direct save
    // (ActSauvF(false)) writes.
    QString inCaptures(const QString &name) const { return QDir(f.captureDir).filePath(name); }
    // Count of internal-error messages seen before the running test started; init sets it, so
    // plainMessages() skips messages left by earlier tests.
    qsizetype plainBefore = 0;
    // The internal-error messages of the running test.
    QStringList plainMessages() const { return f.dialogs->plainMessages().mid(plainBefore); }

    // Loads the 30 x 20 source picture into the capture window. Most tests call this first,
    // because reset leaves the window with nothing to save.
    void open()
    {
        winCapt().ActOuvrF(FileRef(picture));
        QCOMPARE(winCapt().ImgDest.size(), QSize(30, 20));
    }

private slots:
    // Runs once. The picture is written into the source folder, never the capture folder, so the
    // file-list checks on the capture folder see only what a save wrote.
    void initTestCase()
    {
        f.setUp();
        picture = writePng(f.sourceDir, QStringLiteral("source.png"), patternImage(30, 20, 144, 144));
    }
    // Runs before each test. The capture folder is rebuilt empty so entryList checks start from
    // nothing. The reveal preference is switched off so only tests that turn it on expect a
    // reveal.
    void init()
    {
        f.reset();
        QDir(f.captureDir).removeRecursively();
        QVERIFY(QDir().mkpath(f.captureDir));
        winPref().CheckBoxAffApEnreg->setChecked(false);
        f.fakes->desktop.revealedFiles.clear();
        // Snapshot taken last, after reset has run, so messages produced while resetting are not
        // counted against the test.
        plainBefore = f.dialogs->plainMessages().size();
    }
    // Fails the test if a dialog appeared that no answer was scripted for, or if a scripted answer
    // was never used.
    void cleanup() { f.checkDialogs(); }

    // After reset the window holds no image, so saving must beep exactly once, write nothing and
    // leave the update flag lowered.
    void nothingToSaveBeeps()
    {
        const int beeps = f.beeps();
        winCapt().ActSauvF(false);
        QCOMPARE(f.beeps() - beeps, 1);
        QVERIFY(!winCapt().AffEnCours);
        QVERIFY(QDir(f.captureDir).isEmpty());
    }

    void eachFormatIsWrittenIntoTheCaptureFolder_data()
    {
        // row is the index in the image-type popup; format is the name QImageReader should report,
        // left empty for PICT, which takes its own checking branch below.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("Png") << 0 << "shot.png" << QByteArray("png");
        QTest::newRow("Jpeg") << 1 << "shot.jpg" << QByteArray("jpeg");
        QTest::newRow("Bmp") << 2 << "shot.bmp" << QByteArray("bmp");
        QTest::newRow("Pict") << 3 << "shot.pct" << QByteArray();
    }
    void eachFormatIsWrittenIntoTheCaptureFolder()
    {
        QFETCH(int, row);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, format);
        open();
        WinCapt &capture = winCapt();
        // Marks the capture as unsaved; a successful save must clear the flag, which is checked
        // just below.
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("shot"));
        // Selects the format through the popup, the same control the user would change.
        capture.PopMenuTypImg->setCurrentIndex(row);
        capture.ActSauvF(false);
        const QString path = inCaptures(fileName);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY(!capture.DrapSauverImg);
        QVERIFY(plainMessages().isEmpty());
        QCOMPARE(QDir(f.captureDir).entryList(QDir::Files), QStringList{fileName}); // no temporary file left
        QCOMPARE(capture.ImgDest.size(), QSize(30, 20));                            // the view is back

        if (format.isEmpty()) { // PICT: its header, and ImageMagick reads the pixels back
            // Checks six fixed bytes at offset 522 of the written PICT file instead of parsing the
            // file.
            QVERIFY(contentsOf(path).mid(522, 6) == QByteArray("\x00\x11\x02\xff\x0c\x00", 6));
            if (!QFile::exists(QStringLiteral("/usr/bin/convert")))
                QSKIP("/usr/bin/convert (ImageMagick) is not installed: the PICT read-back peer is missing");
            const QString png = QDir(f.sourceDir).filePath(QStringLiteral("back.png"));
            // QProcess::execute returns the converter's exit code; 0 means it read the PICT and
            // wrote a PNG whose pixels can then be compared with the source.
            QCOMPARE(QProcess::execute(QStringLiteral("/usr/bin/convert"), {path, png}), 0);
            QVERIFY(samePixels(readBack(png), readBack(picture)));
            return;
        }
        QImageReader reader(path);
        QCOMPARE(reader.format(), format);
        const QImage saved = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(saved.size(), QSize(30, 20));
        // The resolution must survive the save: 144 dpi gives lround(144 / 0.0254) =
        // lround(5669.29) = 5669 dots per metre.
        QCOMPARE(saved.dotsPerMeterX(), dotsPerMeterOfDpi(144));
        // JPEG is lossy, so its pixels are not compared exactly; only its size and resolution are
        // checked.
        if (format != "jpeg")
            QVERIFY(samePixels(saved, readBack(picture)));
    }

    void anUnknownFormatIsReportedAndSavedAsPng()
    {
        open();
        QComboBox *popup = winCapt().PopMenuTypImg;
        const QString design = popup->itemText(0);
        // Renaming item 0 makes the selected type a name the save code does not know. The design
        // text is put back before any assertion, so a failing compare cannot leave the popup
        // altered for later tests.
        popup->setItemText(0, QStringLiteral("Tiff"));
        winCapt().TxtFieldNomSauv->setText(QStringLiteral("odd"));
        winCapt().ActSauvF(false);
        popup->setItemText(0, design);
        // The unknown type is reported as an internal error, yet the save still goes ahead as PNG,
        // as the next line checks.
        QCOMPARE(plainMessages(), QStringList{QStringLiteral("Error ! Please contact the authors.\n"
                                                             "ActSauvF, Which file type for save image (will be Png) ?")});
        QCOMPARE(QImageReader(inCaptures(QStringLiteral("odd.png"))).format(), QByteArray("png"));
    }

    // An empty name field saves as Capt.png and also writes "Capt" back into the field.
    void anEmptyNameIsSavedAsCapt()
    {
        open();
        winCapt().TxtFieldNomSauv->setText(QString());
        winCapt().ActSauvF(false);
        QVERIFY(QFile::exists(inCaptures(QStringLiteral("Capt.png"))));
        QCOMPARE(winCapt().TxtFieldNomSauv->text(), QStringLiteral("Capt"));
    }

    // A direct save appends the format's extension even when the name already ends with it, so
    // "photo.png" becomes "photo.png.png". A name chosen in the dialog is handled differently; see
    // chosenNamesKeepOrGainTheExtension.
    void aDirectSaveAlwaysAppendsTheExtension()
    {
        open();
        winCapt().TxtFieldNomSauv->setText(QStringLiteral("photo.png"));
        winCapt().ActSauvF(false);
        QVERIFY(QFile::exists(inCaptures(QStringLiteral("photo.png.png"))));
    }

    void replacingAsksOnceAndCancelKeepsTheFile()
    {
        open();
        const QString path = inCaptures(QStringLiteral("shot.png"));
        // A three-byte placeholder, so any replacement is easy to detect by content.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        WinCapt &capture = winCapt();
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("shot"));

        const int beeps = f.beeps();
        // Scripted answer 2 to the replace question. The unchanged file and the raised flag below
        // show the save was dropped, and the one beep comes from the question itself.
        f.dialogs->answerButton(2);
        capture.ActSauvF(false);
        QCOMPARE(f.beeps() - beeps, 1);
        const auto asked = f.dialogs->requestsOf(FakeDialogs::Kind::Message).last().message;
        QCOMPARE(asked.message, replaceQuestion(QStringLiteral("shot.png")));
        QCOMPARE(asked.actionCaption, Localisation::Btn_Remplacer());
        QCOMPARE(asked.cancelCaption, Localisation::Btn_Annuler());
        QCOMPARE(contentsOf(path), QByteArray("old"));
        QVERIFY(capture.DrapSauverImg);
        // Even a declined save leaves the update flag lowered.
        QVERIFY(!capture.AffEnCours);

        // Second attempt with answer 1. Reading back a 30 x 20 picture proves the placeholder was
        // replaced.
        f.dialogs->answerButton(1);
        capture.ActSauvF(false);
        QCOMPARE(readBack(path).size(), QSize(30, 20));
        QVERIFY(!capture.DrapSauverImg);
    }

    void aFolderInTheWayCannotBeReplaced()
    {
        open();
        // A folder occupies the target name, so nothing can be written there.
        QVERIFY(QDir().mkpath(inCaptures(QStringLiteral("shot.png"))));
        winCapt().TxtFieldNomSauv->setText(QStringLiteral("shot"));
        winCapt().DrapSauverImg = true;
        // Two answers are scripted: one for the replace question and one for the notice that
        // replacing is impossible. checkDialogs fails the test unless both are consumed.
        f.dialogs->answerButton(1).answerButton(1);
        winCapt().ActSauvF(false);
        const auto asked = f.dialogs->requestsOf(FakeDialogs::Kind::Message).last().message;
        QCOMPARE(asked.message, Localisation::Txt_Rempl_Imposs());
        // The notice offers only the cancel caption as its action button.
        QCOMPARE(asked.actionCaption, Localisation::Btn_Annuler());
        QCOMPARE(asked.icon, 1);
        QVERIFY(QFileInfo(inCaptures(QStringLiteral("shot.png"))).isDir());
        QVERIFY(winCapt().DrapSauverImg);
    }

    void aFailedWriteKeepsTheOldFileAndIsReported()
    {
        // PICT holds sides up to 32767 pixels: a wider picture cannot be written in it.
        const QString wide = writePng(f.sourceDir, QStringLiteral("wide.png"), patternImage(33000, 1));
        winCapt().ActOuvrF(FileRef(wide));
        QVERIFY(!winCapt().ImgDest.isNull());
        const QString path = inCaptures(QStringLiteral("wide.pct"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old picture");
        old.close();
        winCapt().DrapSauverImg = true;
        winCapt().PopMenuTypImg->setCurrentIndex(3);
        // Reveal switched on to check that only a file that exists is revealed after the failure.
        winPref().CheckBoxAffApEnreg->setChecked(true);
        const int beeps = f.beeps();
        f.dialogs->answerButton(1).answerButton(1);
        winCapt().ActSauvF(false);
        QCOMPARE(contentsOf(path), QByteArray("old picture"));
        // The failed write leaves no temporary file beside the old one.
        QCOMPARE(QDir(f.captureDir).entryList(QDir::Files), QStringList{QStringLiteral("wide.pct")});
        QVERIFY(winCapt().DrapSauverImg);
        QCOMPARE(f.beeps() - beeps, 2);     // the replace question, then the failure
        QVERIFY(plainMessages().isEmpty()); // not an internal error
        const auto told = f.dialogs->requestsOf(FakeDialogs::Kind::Message).last().message;
        QCOMPARE(told.message, QStringLiteral("L’image n’a pas pu être enregistrée ; le fichier déjà présent sous ce nom "
                                              "reste tel quel."));
        QCOMPARE(told.explanation, path + QStringLiteral("\nl’image est trop grande pour un fichier PICT"));
        QCOMPARE(told.icon, 1);
        QVERIFY(!winCapt().ImgDest.isNull()); // the view is rebuilt as after a success
        // The reveal shows only a file that exists: the old one.
        QCOMPARE(f.fakes->desktop.revealedFiles, QStringList{path});
    }

    // Where no file had the name, the message does not speak of one.
    void aFailedWriteWithNoFileThereSaysOnlyThat()
    {
        // No file has the name, so there is no replace question and one answer suffices, for the
        // failure message.
        const QString wide = writePng(f.sourceDir, QStringLiteral("wider.png"), patternImage(33000, 1));
        winCapt().ActOuvrF(FileRef(wide));
        QVERIFY(!winCapt().ImgDest.isNull());
        const QString path = inCaptures(QStringLiteral("wider.pct"));
        QVERIFY(!QFileInfo::exists(path));
        winCapt().DrapSauverImg = true;
        winCapt().PopMenuTypImg->setCurrentIndex(3);
        f.dialogs->answerButton(1);
        winCapt().ActSauvF(false);
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(winCapt().DrapSauverImg);
        const auto told = f.dialogs->requestsOf(FakeDialogs::Kind::Message).last().message;
        QCOMPARE(told.message, QStringLiteral("L’image n’a pas pu être enregistrée."));
        QCOMPARE(told.explanation, path + QStringLiteral("\nl’image est trop grande pour un fichier PICT"));
    }

    // A full disk or a file-size limit refuses the bytes only when they reach the system, after
    // the encoder has handed them over: the old file stays whole and the user reads the reason.
    void aRefusedWriteKeepsTheOldFileInEveryFormat_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("limit");
        // A small capture whose bytes would all wait in a buffer until the commit; a large one
        // refused from its first bytes; a large one refused part of the way.
        const struct {
            const char *name;
            QSize size;
            int limit;
        } cases[] = {{"small", {40, 30}, 256}, {"large", {640, 480}, 4 * 1024}, {"large, late", {640, 480}, 100 * 1024}};
        const struct {
            const char *name;
            int row;
            const char *file;
        } formats[] = {
            {"Png", 0, "noise.png"}, {"Jpeg", 1, "noise.jpg"}, {"Bmp", 2, "noise.bmp"}, {"Pict", 3, "noise.pct"}};
        for (const auto &c : cases)
            for (const auto &format : formats)
                QTest::newRow(QByteArray(format.name) + ", " + c.name)
                    << format.row << QString::fromLatin1(format.file) << c.size << c.limit;
    }
    // The old file is written before the limit is applied, so its 2000 bytes exceed the 256-byte
    // case without trouble.
    void aRefusedWriteKeepsTheOldFileInEveryFormat()
    {
        QFETCH(int, row);
        QFETCH(QString, fileName);
        QFETCH(QSize, size);
        QFETCH(int, limit);
        // Noise does not compress: every format writes well over the limit.
        QImage noise(size, QImage::Format_ARGB32);
        // A fixed seed makes the noise, and so the encoded sizes, the same on every run.
        quint32 state = 12345;
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) {
                // Linear congruential step; the three channels are taken from successive bytes of
                // the upper state bits, because qRgb keeps only the low 8 bits of each argument.
                state = state * 1664525u + 1013904223u;
                noise.setPixel(x, y, qRgb(state >> 24, state >> 16, state >> 8));
            }
        winCapt().ActOuvrF(FileRef(writePng(f.sourceDir, QStringLiteral("noise.png"), noise)));
        const QString path = inCaptures(fileName);
        const QByteArray oldCapture(2000, 'o');
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(oldCapture);
        old.close();
        WinCapt &capture = winCapt();
        capture.DrapSauverImg = true;
        capture.PopMenuTypImg->setCurrentIndex(row);
        const int beeps = f.beeps();
        // Answers for the replace question (the old file exists) and for the failure notice.
        f.dialogs->answerButton(1).answerButton(1);
        {
            // The limit exists only inside this block, so the retry below runs without it.
            const FileSizeLimit limited(static_cast<rlim_t>(limit));
            capture.ActSauvF(false);
        }
        QCOMPARE(contentsOf(path), oldCapture);
        // Hidden is included so that a leftover hidden temporary file would also fail the check.
        QCOMPARE(QDir(f.captureDir).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
        QVERIFY(capture.DrapSauverImg);
        QCOMPARE(f.beeps() - beeps, 2);
        QVERIFY(plainMessages().isEmpty());
        const auto told = f.dialogs->requestsOf(FakeDialogs::Kind::Message).last().message;
        QCOMPARE(told.message, Localisation::Txt_EnregImposs());
        QCOMPARE(told.explanation, path + QLatin1Char('\n') + QStringLiteral("le fichier dépasse la taille permise"));
        // The view is rebuilt at the noise image's size after the failure.
        QCOMPARE(capture.ImgDest.size(), size);

        // Without the limit the same save goes through.
        f.dialogs->answerButton(1);
        capture.ActSauvF(false);
        QVERIFY(!capture.DrapSauverImg);
        // Growing past the limit proves the limit, not the encoder, caused the earlier refusal.
        QVERIFY(contentsOf(path).size() > limit);
        QCOMPARE(QDir(f.captureDir).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
    }

    // With Shift held, the save button opens the save dialog. An empty scripted path acts as a
    // dismissed dialog, so nothing is saved.
    void shiftSaveSuggestsNameAndExtensionInTheFormatsFilter()
    {
        open();
        WinCapt &capture = winCapt();
        capture.TxtFieldNomSauv->setText(QString());
        f.fakes->keyboard.modifiersDown = Qt::ShiftModifier;
        f.dialogs->answerPath(QString());
        capture.PushButtSaveFich->click();
        const auto asked = f.dialogs->requestsOf(FakeDialogs::Kind::SaveFile);
        QCOMPARE(asked.size(), 1);
        // With an empty field the suggested name is only the extension, ".png".
        QCOMPARE(asked[0].file.suggestedName, QStringLiteral(".png"));
        QCOMPARE(asked[0].file.prompt, Localisation::Txt_SelectDossSauv());
        QCOMPARE(asked[0].file.initialFolder, f.captureDir);
        QVERIFY(asked[0].file.filter.contains(QStringLiteral("*.png")));
        QVERIFY(asked[0].parent.isNull());
        // Unlike a direct save, the dialog path does not write the "Capt" default into the field.
        QCOMPARE(capture.TxtFieldNomSauv->text(), QString()); // no "Capt" default here
        QVERIFY(!capture.AffEnCours);
    }

    void chosenNamesKeepOrGainTheExtension()
    {
        open();
        WinCapt &capture = winCapt();
        capture.TxtFieldNomSauv->setText(QStringLiteral("field"));
        // A name that ends with the format's extension, in any case, is kept and not asked about.
        const QString upper = QDir(f.sourceDir).filePath(QStringLiteral("photo.PNG"));
        // The file exists beforehand, yet no replace question is scripted. Because any unscripted
        // dialog fails cleanup, this proves an upper-case matching extension skips the question.
        QFile(upper).open(QIODevice::WriteOnly);
        f.dialogs->answerPath(upper);
        capture.ActSauvF(true);
        QCOMPARE(readBack(upper).size(), QSize(30, 20));
        // A save through the dialog leaves the name field untouched.
        QCOMPARE(capture.TxtFieldNomSauv->text(), QStringLiteral("field"));

        // Another extension gets the format's appended, and a file of that name is asked about.
        capture.PopMenuTypImg->setCurrentIndex(1);
        // ".jpeg" does not match the format's ".jpg", so ".jpg" is appended and the question
        // concerns photo.jpeg.jpg.
        const QString jpeg = QDir(f.sourceDir).filePath(QStringLiteral("photo.jpeg"));
        const QString written = jpeg + QStringLiteral(".jpg");
        QFile(written).open(QIODevice::WriteOnly);
        f.dialogs->answerPath(jpeg).answerButton(1);
        capture.ActSauvF(true);
        QCOMPARE(f.dialogs->requestsOf(FakeDialogs::Kind::Message).last().message.message,
                 replaceQuestion(QStringLiteral("photo.jpeg.jpg")));
        QCOMPARE(QImageReader(written).format(), QByteArray("jpeg"));
        // No file is created under the name exactly as the dialog returned it.
        QVERIFY(!QFile::exists(jpeg));
    }

    // A name that is, through its links, a named pipe or a device in another folder: the save
    // asks nothing, says why, and leaves the pipe or the device and the links as they are; the
    // capture stays unsaved. Both ways of saving, into the capture folder and through the dialog.
    void aPipeOrADeviceThroughLinksIsNotReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("reason");
        for (const bool choose : {false, true}) {
            const QByteArray way = choose ? ", chosen in the dialog" : ", into the capture folder";
            QTest::newRow("pipe" + way) << QStringLiteral("pipe") << choose
                                        << QStringLiteral("c’est un tube nommé, pas un fichier ordinaire");
            QTest::newRow("device" + way) << QStringLiteral("device") << choose
                                          << QStringLiteral("c’est un périphérique, pas un fichier ordinaire");
        }
    }
    void aPipeOrADeviceThroughLinksIsNotReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(bool, choose);
        QFETCH(QString, reason);
        open();
        // The special file lives outside the capture folder and is deleted with this temporary
        // folder at scope end.
        QTemporaryDir elsewhere;
        const QString special = elsewhere.filePath(kind);
        const QByteArray specialName = QFile::encodeName(special);
        // A named pipe can be made without privileges; a device node needs them, hence the skip.
        if (kind == QStringLiteral("pipe"))
            QCOMPARE(::mkfifo(specialName.constData(), 0644), 0);
        else if (::mknod(specialName.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("no device node can be made here (not root)");
        // Two links: one in the capture folder, to one beside the special file.
        const QString near = elsewhere.filePath(QStringLiteral("near"));
        // Chain: capture/shot.png points to near, which points to the special file. Both links
        // must be resolved before the kind of the target is known.
        QVERIFY(QFile::link(special, near));
        const QString path = inCaptures(QStringLiteral("shot.png"));
        QVERIFY(QFile::link(near, path));
        WinCapt &capture = winCapt();
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("shot"));
        const qsizetype asked = f.dialogs->requestsOf(FakeDialogs::Kind::Message).size();
        const int beeps = f.beeps();
        // A dialog save consumes a path answer first; both ways then consume one answer, for the
        // refusal message.
        if (choose)
            f.dialogs->answerPath(path);
        f.dialogs->answerButton(1);
        capture.ActSauvF(choose);
        const auto messages = f.dialogs->requestsOf(FakeDialogs::Kind::Message).mid(asked);
        // The refusal comes before any replace question is asked.
        QCOMPARE(messages.size(), 1); // no replace question
        QCOMPARE(messages[0].message.message, Localisation::Txt_EnregImposs());
        QCOMPARE(messages[0].message.explanation, path + QLatin1Char('\n') + reason);
        QCOMPARE(messages[0].message.icon, 1);
        QCOMPARE(f.beeps() - beeps, 1);
        struct stat st {};
        // lstat on the special file itself confirms it is still a pipe or a character device.
        QCOMPARE(::lstat(specialName.constData(), &st), 0);
        QVERIFY(kind == QStringLiteral("pipe") ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
        QVERIFY(QFileInfo(path).isSymLink());
        QVERIFY(QFileInfo(near).isSymLink());
        // The capture folder holds just the link, and the other folder holds exactly two entries,
        // the special file and near, so no temporary file was left anywhere.
        QCOMPARE(QDir(f.captureDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("shot.png")});
        QCOMPARE(
            QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
            2);
        QVERIFY(capture.DrapSauverImg);
        QVERIFY(!capture.AffEnCours);
        QFile::remove(path);
    }

    // Another user's link in a shared sticky folder (the capture folder made one) is not
    // followed, whatever the machine's fs.protected_symlinks: the save is refused at once with
    // the reason, no replace question, and nothing is written where the link leads.
    void anotherUsersLinkInASharedFolderIsNotFollowed_data()
    {
        QTest::addColumn<bool>("toAFile");
        QTest::newRow("to a file of the user's") << true;
        QTest::newRow("to a free name") << false;
    }
    void anotherUsersLinkInASharedFolderIsNotFollowed()
    {
        QFETCH(bool, toAFile);
        // Needs a different user to own the link; the test is skipped when there is none or when
        // it already runs as that user.
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody || nobody->pw_uid == ::geteuid())
            QSKIP("no other user");
        open();
        QTemporaryDir elsewhere;
        const QString end = elsewhere.filePath(QStringLiteral("end.png"));
        if (toAFile) {
            QFile old(end);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Mode 01777 makes the capture folder world-writable with the sticky bit, the
        // shared-folder case.
        QCOMPARE(::chmod(QFile::encodeName(f.captureDir).constData(), 01777), 0);
        const QString path = inCaptures(QStringLiteral("shot.png"));
        QVERIFY(QFile::link(end, path));
        // lchown changes the owner of the link itself, not its target; without root this fails, so
        // the test skips.
        if (::lchown(QFile::encodeName(path).constData(), nobody->pw_uid, gid_t(-1)) != 0)
            QSKIP("links of another user can only be made by root");
        WinCapt &capture = winCapt();
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("shot"));
        const qsizetype asked = f.dialogs->requestsOf(FakeDialogs::Kind::Message).size();
        f.dialogs->answerButton(1);
        capture.ActSauvF(false);
        const auto messages = f.dialogs->requestsOf(FakeDialogs::Kind::Message).mid(asked);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].message.message, Localisation::Txt_EnregImposs());
        QCOMPARE(messages[0].message.explanation,
                 path + QLatin1Char('\n')
                     + QStringLiteral("c’est le lien d’un autre utilisateur dans un dossier partagé, qui n’est pas suivi"));
        // In both rows the link's target is unchanged: the old bytes stay, or no file appears at
        // the free name.
        QCOMPARE(contentsOf(end), toAFile ? QByteArray("old") : QByteArray());
        QCOMPARE(QFileInfo::exists(end), toAFile);
        // Nothing was written beside the link in the capture folder either.
        QCOMPARE(QDir(f.captureDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("shot.png")});
        QVERIFY(capture.DrapSauverImg);
        QFile::remove(path);
    }

    // A link to a regular file in another folder is written through: that file gets the
    // picture and the link stays.
    void aLinkToAFileIsWrittenThrough()
    {
        // Unlike the pipe and the device, a regular file behind a link is a normal replace: the
        // question names the link, the target gets the picture, and the link remains a link.
        open();
        QTemporaryDir elsewhere;
        const QString real = elsewhere.filePath(QStringLiteral("real.png"));
        QFile old(real);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const QString path = inCaptures(QStringLiteral("shot.png"));
        QVERIFY(QFile::link(real, path));
        winCapt().DrapSauverImg = true;
        winCapt().TxtFieldNomSauv->setText(QStringLiteral("shot"));
        f.dialogs->answerButton(1);
        winCapt().ActSauvF(false);
        QCOMPARE(f.dialogs->requestsOf(FakeDialogs::Kind::Message).last().message.message,
                 replaceQuestion(QStringLiteral("shot.png")));
        QCOMPARE(readBack(real).size(), QSize(30, 20));
        QVERIFY(QFileInfo(path).isSymLink());
        QVERIFY(!winCapt().DrapSauverImg);
        QFile::remove(path);
    }

    // With the preference on, the saved file's path is handed to the fake desktop exactly once.
    void theSavedFileIsRevealedWhenThePreferenceSaysSo()
    {
        open();
        winPref().CheckBoxAffApEnreg->setChecked(true);
        winCapt().TxtFieldNomSauv->setText(QStringLiteral("shown"));
        winCapt().ActSauvF(false);
        QCOMPARE(f.fakes->desktop.revealedFiles, QStringList{inCaptures(QStringLiteral("shown.png"))});
    }

    void aMissingCaptureFolderFallsBackToTheDesktop()
    {
        open();
        // Points the capture folder at a path that does not exist. The save shows a notice,
        // answered below, and then writes to the fake Desktop instead.
        app().DossImg = FileRef(QDir(f.home.path()).filePath(QStringLiteral("gone")));
        winCapt().TxtFieldNomSauv->setText(QStringLiteral("fallback"));
        f.dialogs->answerButton(1); // the notice of the missing folder
        winCapt().ActSauvF(false);
        QVERIFY(QFile::exists(QDir(f.fakes->folders.desktopPath).filePath(QStringLiteral("fallback.png"))));
    }

    // The name field validates each whole new text, not single characters: a refused text restores
    // the previous one and beeps once.
    void nameFilterRefusesWholeTexts()
    {
        QLineEdit *field = winCapt().TxtFieldNomSauv;
        field->setText(QStringLiteral("good"));
        int beeps = f.beeps();
        // Typing a colon is refused like any other refused text.
        QTest::keyClicks(field, QStringLiteral(":"));
        QCOMPARE(field->text(), QStringLiteral("good"));
        QCOMPARE(f.beeps() - beeps, 1);

        // Colon, tab, line feed, carriage return, a "/../" component and a lone NUL character are
        // each refused.
        const QStringList refused{QStringLiteral("a:b"),      QStringLiteral("tab\there"), QStringLiteral("two\nlines"),
                                  QStringLiteral("cr\rhere"), QStringLiteral("up/../x"),   QString(QChar(0))};
        for (const QString &text : refused) {
            beeps = f.beeps();
            field->setText(text);
            QCOMPARE(field->text(), QStringLiteral("good"));
            QCOMPARE(f.beeps() - beeps, 1);
        }
        // A paste with a colon into an empty field brings the empty text back.
        field->setText(QString());
        // The previous text was empty, so the refused paste restores the empty text.
        field->setText(QStringLiteral("x:y"));
        QCOMPARE(field->text(), QString());
        // Code that raises the update flag is only remembered.
        winCapt().AffEnCours = true;
        field->setText(QStringLiteral("code:text"));
        winCapt().AffEnCours = false;
        QCOMPARE(field->text(), QStringLiteral("code:text"));
    }
};

// Expands to the program entry that runs SaveCaptureTest. The .moc include that follows is needed
// because this Q_OBJECT class is declared in a .cpp file.
VANTREL_APP_TEST_MAIN(SaveCaptureTest)
#include "save_capture_test.moc"

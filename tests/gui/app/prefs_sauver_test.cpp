// The preferences writer: the whole file in key order, read back by the reader into the real
// windows; a failed write keeps the old file and is reported; no usable folder, no file.
#include "file_size_limit.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "app/app.h"
#include "app/prefs_file.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "shared/fncts_paths.h"
#include "windows/winpref.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>


namespace {

// Head shared by every write-failure message below. It holds one newline itself, which
// aFolderInTheWayIsReported counts when it checks that the whole message has exactly three.
const QString WriteFailure =
    QStringLiteral("Error ! Please contact the authors.\nPrefsSauver, problem while writing file!");

// Returns an empty array when the file cannot be opened, so a missing file compares the same as an
// empty one.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The slots run in declaration order and share one App. A DossierPref set by one slot stays for
// the next, and prefsPath is rebuilt from it on every call, so each later slot reads and writes in
// the folder the slot before it chose.
class PrefsSauverTest : public QObject, private FakeHome {
    Q_OBJECT


    QString prefsPath() const { return QDir(app().DossierPref.path()).filePath(PrefsFile::FileName); }

private slots:
    void initTestCase()
    {
        QVERIFY(installHomeWithPreferences());
        // A fixed launch time makes the Date Launch value predictable. It is checked in
        // writtenFileReadsBack and again at the start of the file in aRemovedFolderIsMadeAgain.
        app().DateDuJour = QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9));
        // Reading the preferences here makes the windows that the later slots reach through
        // winPref, winMain, winTransp and winCapt.
        QVERIFY(app().PrefsCharger()); // a first launch makes the windows
    }

    // Sets values in App and in each window, then writes and checks the file's shape and values.
    // It then changes those values and reads the file back to see the written ones restored.
    void writtenFileReadsBack()
    {
        App &a = App::instance();
        const QString captures = base.filePath(QStringLiteral("Captures"));
        QVERIFY(QDir().mkpath(captures));
        // The capture folder must exist, because the written path is compared with
        // Fncts::AbsPath_f of it.
        a.DossImg = FileRef(captures);
        a.DejaDonne = true;
        a.AffHelpTag = false;
        // A left of -1 puts the key-code window one column off the screen, and the file is
        // expected to hold 0,300 for it.
        a.WKeyL = -1;
        a.WKeyT = 300;
        a.WKeyAff = true;
        WinPref &pref = winPref();
        pref.CheckBoxCaptSon->setChecked(false);
        pref.CheckBoxCaptCurseur->setChecked(true);
        pref.CheckBoxAutoUpdt->setChecked(true);
        WinMain &palette = winMain();
        palette.SliderTransp->setValue(0);
        palette.CheckBoxQtLoupe->setChecked(true);
        palette.WT_RectColor = QColor(1, 2, 3);
        // gone.png is never created, and the CheminImageFond value written for it is expected to
        // be empty.
        palette.ImgFondElt = FileRef(base.filePath(QStringLiteral("gone.png")));
        palette.setGeometry(QRect(QPoint(200, 120), palette.size()));
        winTransp().setGeometry(50, 60, 300, 200);
        // Full screen is set after the frame 50,60,300,200, so the writer must store that frame
        // rather than the full-screen geometry.
        winTransp().SetFullScreen(true);
        winCapt().setGeometry(QRect(QPoint(20, 50), winCapt().size()));
        winCapt().PopMenuTypImg->setCurrentIndex(3);
        winCapt().WC_RectColor = QColor(0, 128, 255);

        // Success shows as the absence of any plain message, since failures are reported through
        // the dialogs.
        a.PrefsSauver();
        QVERIFY(dialogs->plainMessages().isEmpty());
        // Writing the settings reads the veil's window frame and leaves it full screen.
        QVERIFY(winTransp().FullScreen());
        QCOMPARE(winTransp().WindowFrame(), QRect(50, 60, 300, 200));

        const QByteArray bytes = contentsOf(prefsPath());
        const QList<PrefsFile::Entry> entries = PrefsFile::parse(bytes);
        // There is one entry per key, each at the index of its own enum value, so every key is
        // written exactly once and in key order.
        QCOMPARE(entries.size(), PrefsFile::KeyCount);
        for (int i = 0; i < PrefsFile::KeyCount; ++i)
            QCOMPARE(entries[i].key, static_cast<PrefsFile::Key>(i));
        // Formatting the parsed entries gives back the exact bytes, so the file holds nothing that
        // the parser drops or alters.
        QCOMPARE(PrefsFile::format(entries).toUtf8(), bytes);
        QVERIFY(bytes.endsWith('\n'));
        // Indexing by the key's value is sound only because the loop above has shown that entry i
        // holds key i.
        auto valueOf = [&entries](PrefsFile::Key key) { return entries[static_cast<int>(key)].value; };
        using PrefsFile::Key;
        QCOMPARE(valueOf(Key::DateLaunch), QStringLiteral("2026-05-06 07:08:09"));
        QCOMPARE(valueOf(Key::CheminDossImgCapt), Fncts::AbsPath_f(FileRef(captures), true));
        // The form written for a folder ends with a colon, as the second argument of AbsPath_f
        // asks for.
        QVERIFY(valueOf(Key::CheminDossImgCapt).endsWith(QLatin1Char(':')));
        QCOMPARE(valueOf(Key::CheminImageFond), QString());
        QCOMPARE(valueOf(Key::SliderTransp), QStringLiteral("0"));
        QCOMPARE(valueOf(Key::WinTranspPleinEcran), QStringLiteral("True"));
        QCOMPARE(valueOf(Key::FenetreWinTransp), QStringLiteral("50,60,300,200"));
        // A place that leaves a column of the closed key-code window off the screen is kept as
        // one where it lies whole.
        QCOMPARE(valueOf(Key::FenetreWinKey), QStringLiteral("0,300"));
        QCOMPARE(valueOf(Key::FenetrKeyAff), QStringLiteral("True"));
        QCOMPARE(valueOf(Key::IndExtImgCapt), QStringLiteral("3"));
        // Colours are written as &c, then red, green and blue in two hex digits each, then a
        // closing 00. QColor(1, 2, 3) gives &c01020300, and (0, 128, 255) gives &c0080FF00.
        QCOMPARE(valueOf(Key::CouleurWT_Rect), QStringLiteral("&c01020300"));
        QCOMPARE(valueOf(Key::CouleurWC_Rect), QStringLiteral("&c0080FF00"));

        // Read back at the next launch, into the same windows after a change of every value.
        pref.CheckBoxCaptSon->setChecked(true);
        pref.CheckBoxCaptCurseur->setChecked(false);
        pref.CheckBoxAutoUpdt->setChecked(false);
        palette.CheckBoxQtLoupe->setChecked(false);
        winCapt().PopMenuTypImg->setCurrentIndex(0);
        // Leaving full screen and moving the veil means both the flag and the stored frame can
        // only come back from the file.
        winTransp().SetFullScreen(false);
        winTransp().setGeometry(5, 5, 100, 100);
        // False is expected here, where the file written above exists, unlike the true of
        // initTestCase.
        QVERIFY(!a.PrefsCharger());
        QCOMPARE(a.DossImg, FileRef(captures));
        QVERIFY(a.DejaDonne);
        QVERIFY(!a.AffHelpTag);
        QVERIFY(a.WKeyAff);
        QVERIFY(!pref.CheckBoxCaptSon->isChecked());
        QVERIFY(pref.CheckBoxCaptCurseur->isChecked());
        QVERIFY(pref.CheckBoxAutoUpdt->isChecked());
        QVERIFY(palette.CheckBoxQtLoupe->isChecked());
        QCOMPARE(palette.SliderTransp->value(), 0);
        QCOMPARE(palette.geometry().topLeft(), QPoint(200, 120));
        QVERIFY(winTransp().FullScreen());
        winTransp().SetFullScreen(false);
        // Only after leaving full screen does the geometry show the frame restored from the file.
        QCOMPARE(winTransp().geometry(), QRect(50, 60, 300, 200));
        QCOMPARE(winCapt().PopMenuTypImg->currentIndex(), 3);
        QCOMPARE(winCapt().WC_RectColor, QColor(0, 128, 255));
        // The palette's coordinate text shows the restored colour in the same &c form as the file.
        QCOMPARE(palette.StTextCoordMouse->text(), QStringLiteral("&c01020300"));
    }

    // Writes a short known file first, then makes the writer fail under a file size limit, and
    // checks that the old bytes are untouched.
    void failedWriteKeepsTheOldFile()
    {
        // These are 21 bytes, under the limit of 64 below. The expected failure shows that the
        // full new file does not fit under it.
        const QByteArray old = "Slider Transp :@: 77\n";
        {
            QFile file(prefsPath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(old);
        }
        const int messagesBefore = dialogs->plainMessages().size();
        const int beepsBefore = fakes->sound.beeps;
        {
            // The limit is scoped: it ends with this block, before the checks and before the later
            // slots write.
            const FileSizeLimit limit(64);
            app().PrefsSauver();
        }
        QCOMPARE(dialogs->plainMessages().size(), messagesBefore + 1);
        // The system's reason, and that the settings of the last launch are still there.
        QCOMPARE(dialogs->plainMessages().last(),
                 WriteFailure + QLatin1Char('\n') + QStringLiteral("le fichier dépasse la taille permise")
                     + QStringLiteral("\nLes réglages enregistrés auparavant sont conservés."));
        // Three beeps go with the write-failure message; aFolderThatCannotBeMadeIsTold expects the
        // same count.
        QCOMPARE(fakes->sound.beeps - beepsBefore, 3);
        QCOMPARE(contentsOf(prefsPath()), old);
        // Nothing is left behind beside it.
        QCOMPARE(QDir(app().DossierPref.path()).entryList(QDir::Files), QStringList{PrefsFile::FileName});
    }

    // A folder standing at the file's own path makes the write fail.
    void aFolderInTheWayIsReported()
    {
        QFile::remove(prefsPath());
        QVERIFY(QDir().mkdir(prefsPath()));
        // Copying this source file into the folder makes it non-empty, so the test also shows that
        // the folder's contents survive the failed write.
        QVERIFY(QFile::copy(QStringLiteral(VANTREL_SOURCE_DIR "/tests/gui/app/prefs_sauver_test.cpp"),
                            QDir(prefsPath()).filePath(QStringLiteral("kept"))));
        const int messagesBefore = dialogs->plainMessages().size();
        app().PrefsSauver();
        QCOMPARE(dialogs->plainMessages().size(), messagesBefore + 1);
        const QString told = dialogs->plainMessages().last();
        // There are three newlines: the one inside WriteFailure, the one after it, and the one
        // before the closing sentence. So the system's reason in between is a single line.
        QVERIFY2(told.startsWith(WriteFailure + QLatin1Char('\n')) && told.count(QLatin1Char('\n')) == 3
                     && told.endsWith(QStringLiteral("\nLes réglages de cette session n’ont pas été enregistrés.")),
                 qPrintable(told));
        QVERIFY(QFileInfo(prefsPath()).isDir());
        QVERIFY(QFileInfo::exists(QDir(prefsPath()).filePath(QStringLiteral("kept"))));
        // Removes the folder so the file's path is free for the later slots.
        QDir(prefsPath()).removeRecursively();
    }

    // The folder removed while the program ran (a clean-up of ~/.config) is made again.
    void aRemovedFolderIsMadeAgain()
    {
        const int messagesBefore = dialogs->plainMessages().size();
        // Neither level exists. The writer is expected to make both and write the file without any
        // message.
        const QString folder = base.filePath(QStringLiteral("removed/config"));
        app().DossierPref = FileRef(folder);
        app().PrefsSauver();
        QCOMPARE(dialogs->plainMessages().size(), messagesBefore);
        // The file begins with the Date Launch line, holding the time fixed in initTestCase.
        QVERIFY(contentsOf(prefsPath()).startsWith("Date Launch :@: 2026-05-06 07:08:09\n"));
    }

    // A folder that cannot be made again is told, with the system's reason.
    void aFolderThatCannotBeMadeIsTold()
    {
        // An empty regular file: a path through it cannot become a folder, and the reason in the
        // message says so.
        const QString blocker = base.filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const int beepsBefore = fakes->sound.beeps;
        app().DossierPref = FileRef(QDir(blocker).filePath(QStringLiteral("config")));
        app().PrefsSauver();
        QCOMPARE(dialogs->plainMessages().last(),
                 WriteFailure + QStringLiteral("\nun élément du chemin n’est pas un dossier")
                     + QStringLiteral("\nLes réglages de cette session n’ont pas été enregistrés."));
        QCOMPARE(fakes->sound.beeps - beepsBefore, 3);
    }

    // No folder was ever found (the start-up has said so): nothing more is said.
    void noFolderWritesNothingSilently()
    {
        const int messagesBefore = dialogs->plainMessages().size();
        const int beepsBefore = fakes->sound.beeps;
        // An empty FileRef means no folder was found, and writing then gives neither a message nor
        // a beep.
        app().DossierPref = FileRef();
        app().PrefsSauver();
        QCOMPARE(dialogs->plainMessages().size(), messagesBefore);
        QCOMPARE(fakes->sound.beeps, beepsBefore);
    }
};

VANTREL_APP_TEST_MAIN(PrefsSauverTest)
#include "prefs_sauver_test.moc"

// The preferences reader into the real windows: no file, a written file, junk, numbers out of
// range, places off the screen, and a file that cannot be read.
#include "app_test_main.h"
#include "fake_home.h"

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
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <sys/stat.h>

namespace {

// The exact text expected as the last message when the settings file exists but cannot be read.
const QString ReadFailure =
    QStringLiteral("Error ! Please contact the authors.\nPrefsCharger, problem while reading file!");

// Geometry of the primary screen; the default places and the off-screen checks are worked out from
// it.
QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }

} // namespace

// Slots run in order against the same app, so windows and controls changed by one slot carry over
// to the next; each slot rewrites the settings file before it calls PrefsCharger, and
// noFileGivesEveryDefault has to run first, while the windows are not yet built.
class PrefsChargerTest : public QObject, private FakeHome {
    Q_OBJECT

    QString prefsPath() const { return QDir(app().DossierPref.path()).filePath(PrefsFile::FileName); }

    // Truncate lets a shorter file fully replace a longer one from an earlier slot. A failed
    // QVERIFY here returns only from this helper: the failure is recorded, but the slot goes on.
    void writePrefs(const QByteArray &bytes)
    {
        QFile file(prefsPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Messages other than the report of windows made before the help-tag setting, which every
    // read after the first one gives, since the windows exist by then.
    QStringList messagesOtherThanWindowCheck() const
    {
        // Keeps every plain message in order, dropping only the window-check report that every
        // read after the first adds.
        QStringList texts;
        for (const QString &text : dialogs->plainMessages())
            if (!text.contains(QStringLiteral("Windows launched before read AffHelpTag")))
                texts.append(text);
        return texts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(installHomeWithPreferences());
        // The 500 ms in this fixed current time let noFileGivesEveryDefault show that a default
        // launch date keeps only whole seconds.
        app().DateDuJour = QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9, 500));
    }

    // Runs first: the windows do not exist yet, as at a first launch.
    void noFileGivesEveryDefault()
    {
        // True marks a first start, as with no file; after a file is read it returns false.
        QVERIFY(app().PrefsCharger());
        // No messages at all, not even the window-check report, since no window existed yet.
        QVERIFY(dialogs->plainMessages().isEmpty());
        App &a = App::instance();
        // The default launch date is the current time with the milliseconds dropped: 07:08:09.500
        // becomes 07:08:09.
        QCOMPARE(a.DateDerLaunch, QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        QVERIFY(a.AffHelpTag);
        QVERIFY(!a.DejaDonne);
        QVERIFY(a.DossImg.isNull());
        QVERIFY(!a.WKeyAff);

        WinPref &pref = winPref();
        QVERIFY(pref.CheckBoxAffHlpTg->isChecked());
        QVERIFY(pref.CheckBoxCaptSon->isChecked());
        QVERIFY(pref.CheckBoxAffApEnreg->isChecked());
        QVERIFY(!pref.CheckBoxCaptPasOmbre->isChecked());
        QVERIFY(!pref.CheckBoxCaptCurseur->isChecked());
        QVERIFY(!pref.CheckBoxAutoUpdt->isChecked());

        WinMain &palette = winMain();
        QCOMPARE(palette.SliderTransp->value(), 60);
        QCOMPARE(palette.StTextPCentTransp->text(), QStringLiteral("60%"));
        const QRect s = screen();
        QCOMPARE(palette.width(), 170);
        // Default palette place: 20 pixels in from the right edge and 50 below the top. On a
        // 1920-wide screen at x 0, right() is 1919, so x = 1920 − (170 + 20) = 1730.
        QCOMPARE(palette.geometry().topLeft(), QPoint(s.right() + 1 - (palette.width() + 20), s.top() + 50));
        // With no stored background path, the palette falls back to the platform's pictures
        // folder.
        QCOMPARE(palette.ImgFondElt, FileRef(fakes->folders.picturesPath));

        const QRect veil = winTransp().geometry();
        QCOMPARE(veil.size(), QSize(240, 160));
        QCOMPARE(veil.top(), s.top() + 50);
        QVERIFY(!winTransp().FullScreen());

        // No stored size exists, so the capture window keeps the size it was built with; only its
        // place and controls are defaulted.
        const QSize designSize = winCapt().size();
        QCOMPARE(winCapt().geometry().topLeft(), QPoint(20, 50));
        QCOMPARE(winCapt().size(), designSize);
        QCOMPARE(winCapt().PopMenuTypImg->currentIndex(), 0);
        QCOMPARE(winCapt().WC_RectColor, QColor(255, 255, 51));
        QVERIFY(winCapt().ImgDest.isNull());
        QVERIFY(!winCapt().isVisible());

        // The key-code window's place is replaced next to the palette.
        QVERIFY(a.WKeyL >= 20);
        // The default key-code window place is worked out from the palette, so only lower bounds
        // are checked.
        QVERIFY(a.WKeyT >= 38);
    }

    void writtenFileGoesIntoTheWindows()
    {
        QTemporaryDir captures(base.filePath(QStringLiteral("capXXXXXX")));
        // The capture folder in the form AbsPath_f gives with true, which is the form a DossImg
        // line is read back from.
        const QString colonPath = Fncts::AbsPath_f(FileRef(captures.path()), true);
        const QRect s = screen();
        // Every key is given a value other than its default, and the capture size is taken from
        // the screen so that it fits and is kept.
        const QByteArray text = QStringLiteral("Date Launch :@: 2026-01-02 03:04:05\n"
                                               "Deja Envoye Don 01 :@: True\n"
                                               "Afficher HelpTag :@: False\n"
                                               "Auto Check Update :@: True\n"
                                               "Chemin DossImgCapt :@: %1\n"
                                               "Aff FichImg ap Enreg :@: False\n"
                                               "Jouer Son Capt :@: False\n"
                                               "Pas Capt Ombre :@: True\n"
                                               "Capt Curseur :@: True\n"
                                               "Fenetre WinMain :@: 100,60\n"
                                               "BevButt Front :@: False\n"
                                               "Disclos Triangle :@: True\n"
                                               "Slider Transp :@: 42\n"
                                               "WinTransp PleinEcran :@: True\n"
                                               "Fenetre WinTransp :@: 10,60,300,200\n"
                                               "Lancer Loupe :@: True\n"
                                               "Quitter Loupe :@: True\n"
                                               "Chemin Loupe :@: \n"
                                               "Chemin Image Fond :@: \n"
                                               "Couleur WT_Rect :@: &c11223300\n"
                                               "Fenetre WinKey :@: 40,70\n"
                                               "Fenetr Key Aff :@: True\n"
                                               "Fenetre WinCapt :@: 30,80,%2,%3\n"
                                               "Ind Ext ImgCapt :@: 2.9\n"
                                               "Couleur WC_Rect :@: &c0000FF00\n")
                                    .arg(colonPath)
                                    .arg(s.width() - 40)
                                    .arg(s.height() - 100)
                                    .toUtf8();
        writePrefs(text);
        // A file was read, so this is not a first start.
        QVERIFY(!app().PrefsCharger());
        QVERIFY(messagesOtherThanWindowCheck().isEmpty());

        App &a = App::instance();
        QCOMPARE(a.DateDerLaunch, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        QVERIFY(a.DejaDonne);
        QVERIFY(!a.AffHelpTag);
        QCOMPARE(a.DossImg, FileRef(captures.path()));
        QCOMPARE(a.WKeyL, std::int16_t{40});
        QCOMPARE(a.WKeyT, std::int16_t{70});
        QVERIFY(a.WKeyAff);

        WinPref &pref = winPref();
        QVERIFY(!pref.CheckBoxAffHlpTg->isChecked());
        QVERIFY(pref.CheckBoxAutoUpdt->isChecked());
        QVERIFY(!pref.CheckBoxAffApEnreg->isChecked());
        QVERIFY(!pref.CheckBoxCaptSon->isChecked());
        QVERIFY(pref.CheckBoxCaptPasOmbre->isChecked());
        QVERIFY(pref.CheckBoxCaptCurseur->isChecked());

        WinMain &palette = winMain();
        QCOMPARE(palette.geometry().topLeft(), QPoint(100, 60));
        QVERIFY(!palette.BevButtFront->isChecked());
        QVERIFY(palette.DisclosTriang->isChecked());
        QCOMPARE(palette.SliderTransp->value(), 42);
        QVERIFY(palette.CheckBoxLcLoupe->isChecked());
        QVERIFY(palette.CheckBoxQtLoupe->isChecked());
        QCOMPARE(palette.StTextCoordMouse->text(), QStringLiteral("&c11223300"));
        // An empty "Chemin Image Fond" keeps the pictures-folder default instead of setting an
        // empty path.
        QCOMPARE(palette.ImgFondElt, FileRef(fakes->folders.picturesPath));

        QVERIFY(winTransp().FullScreen());
        // Leaving full screen brings back the stored 10,60,300,200 rectangle, which shows it was
        // loaded while the window was full screen.
        winTransp().SetFullScreen(false);
        QCOMPARE(winTransp().geometry(), QRect(10, 60, 300, 200));

        QCOMPARE(winCapt().geometry(), QRect(30, 80, s.width() - 40, s.height() - 100));
        // 2.9 is read as index 2: the fraction is dropped, not rounded.
        QCOMPARE(winCapt().PopMenuTypImg->currentIndex(), 2);
        QCOMPARE(winCapt().WC_RectColor, QColor(0, 0, 255));
    }

    void placesOffTheScreenAreReplaced()
    {
        const QRect s = screen();
        const QSize captureSize = winCapt().size();
        // Every stored place is unusable: the palette at width − 10 sits almost off the screen,
        // the veil starts at −5, and the capture width of 223 is below the window's minimum.
        writePrefs(QStringLiteral("Fenetre WinMain :@: %1,37\n"
                                  "Fenetre WinTransp :@: -5,60,300,200\n"
                                  "Fenetre WinKey :@: %2,100\n"
                                  "Fenetre WinCapt :@: 30,80,223,600\n" // narrower than the window can be
                                  "Ind Ext ImgCapt :@: 4\n")
                       .arg(s.width() - 10)
                       .arg(s.width() - 259)
                       .toUtf8());
        QVERIFY(!app().PrefsCharger());
        WinMain &palette = winMain();
        const QRect paletteRect = palette.geometry();
        // The palette goes back to its default place from noFileGivesEveryDefault.
        QCOMPARE(paletteRect.topLeft(), QPoint(s.right() + 1 - (palette.width() + 20), s.top() + 50));
        // The veil goes 270 pixels left of the palette if that is still on the screen, and
        // otherwise 30 pixels right of it. With the palette at 1730, that gives 1460.
        const int veilLeft = paletteRect.left() - 270 >= s.left() ? paletteRect.left() - 270 : paletteRect.right() + 1 + 30;
        QCOMPARE(winTransp().geometry(), QRect(veilLeft, s.top() + 50, 240, 160));
        // The key-code window is placed from the palette's right edge: a palette from 1730, 170
        // wide, gives 1900 − 260 = 1640, replacing the stored width − 259.
        QCOMPARE(app().WKeyL, std::int16_t(paletteRect.right() + 1 - 260));
        QVERIFY(app().WKeyT > paletteRect.top());
        // The whole capture geometry is rejected together: the default place and the size the
        // window already had.
        QCOMPARE(winCapt().geometry(), QRect(QPoint(20, 50), captureSize));
        // 4 is past the last format: the selection stays.
        QCOMPARE(winCapt().PopMenuTypImg->currentIndex(), 2);
    }

    void numbersOutOfRangeAreClamped()
    {
        // 65536 is clamped to the slider's top, 100, and the label follows.
        writePrefs("Slider Transp :@: 65536\n");
        QVERIFY(!app().PrefsCharger());
        QCOMPARE(winMain().SliderTransp->value(), 100);
        QCOMPARE(winMain().StTextPCentTransp->text(), QStringLiteral("100%"));

        // A key missing from the file returns to its default, so this check is unticked again by a
        // read that does not mention it.
        winMain().BevButtFront->setChecked(true);
        writePrefs("Slider Transp :@: -5\n");
        QVERIFY(!app().PrefsCharger());
        QCOMPARE(winMain().SliderTransp->value(), 0);
        QVERIFY(!winMain().BevButtFront->isChecked());

        // A non-number reads as 0, not as the default 60 that a missing key gives.
        writePrefs("Slider Transp :@: lots\n");
        QVERIFY(!app().PrefsCharger());
        QCOMPARE(winMain().SliderTransp->value(), 0);
    }

    void junkReadsAsDefaults()
    {
        // About 2 MiB of 0xff bytes before a readable line, then 3 MiB more, so the Slider line
        // falls past the read limit and is ignored.
        QByteArray junk(2 * 1024 * 1024, '\xff');
        junk.append("\nJouer Son Capt :@: True\n");
        junk.append(QByteArray(3 * 1024 * 1024, 'x')); // past the read limit
        junk.append("\nSlider Transp :@: 10\n");
        writePrefs(junk);
        QVERIFY(!app().PrefsCharger());
        QVERIFY(winPref().CheckBoxCaptSon->isChecked());
        // 60 is the default, so the line beyond the limit was not read.
        QCOMPARE(winMain().SliderTransp->value(), 60);
        QVERIFY(app().AffHelpTag);
        QVERIFY(messagesOtherThanWindowCheck().isEmpty());
    }

    // A stored path is found on the mounted volumes, which the system lists afresh at each look:
    // a file of many path lines (here 20 000 of them, 1.3 MB) is read with one look a path, the
    // last line of each counting.
    void manyPathLinesAreFoundOnceEach()
    {
        QTemporaryDir first(base.filePath(QStringLiteral("firstXXXXXX")));
        QTemporaryDir last(base.filePath(QStringLiteral("lastXXXXXX")));
        const QByteArray early = "Chemin DossImgCapt :@: " + Fncts::AbsPath_f(FileRef(first.path()), true).toUtf8() + '\n';
        const QByteArray late = "Chemin DossImgCapt :@: " + Fncts::AbsPath_f(FileRef(last.path()), true).toUtf8() + '\n';
        const QByteArray loupe = "Chemin Loupe :@: " + Fncts::AbsPath_f(FileRef(first.path()), false).toUtf8() + '\n';
        // 10 000 early DossImg lines, 9 999 loupe lines and one late DossImg line: the last
        // DossImg line wins, and the loupe path resolves to the first folder.
        writePrefs(early.repeated(10000) + loupe.repeated(9999) + late);
        // Volume lookups are counted from here, so the bound below covers only this read.
        const int lookupsBefore = fakes->folders.volumeLookups;
        QVERIFY(!app().PrefsCharger());
        QCOMPARE(app().DossImg, FileRef(last.path()));
        QCOMPARE(app().LoupeElt, FileRef(first.path()));
        // At most 10 looks at the volumes for about 20 000 path lines, one per distinct path
        // rather than one per line.
        QVERIFY2(fakes->folders.volumeLookups - lookupsBefore <= 10,
                 qPrintable(QStringLiteral("%1 looks at the volumes").arg(fakes->folders.volumeLookups - lookupsBefore)));
    }

    void crossingColourIsMadeOpaque()
    {
        // Alpha 0x80: the colour is kept as opaque red and the user is told.
        writePrefs("Couleur WC_Rect :@: &cFF000080\n");
        QVERIFY(!app().PrefsCharger());
        QCOMPARE(winCapt().WC_RectColor, QColor(255, 0, 0));
        QVERIFY(messagesOtherThanWindowCheck().last().contains(QStringLiteral("Can't select a color with transparency.")));
    }

    // A link that leads nowhere cannot be read: the read failure, and only the transparency is
    // set, as after any failed read.
    void unreadableFileIsReported()
    {
        QFile::remove(prefsPath());
        // A symbolic link to a path that does not exist, so the file is listed but cannot be
        // opened.
        QVERIFY(QFile::link(base.filePath(QStringLiteral("nowhere")), prefsPath()));
        // Markers: a geometry and a slider value that no default gives, to show which steps ran.
        winCapt().setGeometry(QRect(QPoint(33, 99), winCapt().size()));
        const int beepsBefore = fakes->sound.beeps;
        winMain().SliderTransp->setValue(20);

        // True, as at a first start after a failed read.
        QVERIFY(app().PrefsCharger());
        QCOMPARE(messagesOtherThanWindowCheck().last(), ReadFailure);
        QCOMPARE(fakes->sound.beeps - beepsBefore, 3);
        // After the failure only the transparency is reset, to 60, while the capture window keeps
        // its marker place.
        QCOMPARE(winMain().SliderTransp->value(), 60);
        // The rest of the steps after the lines do not run.
        QCOMPARE(winCapt().geometry().topLeft(), QPoint(33, 99));
        // Removes the dangling link so that later slots start with no file.
        QFile::remove(prefsPath());
    }

    // What is not a file where the settings file goes (a folder, a named pipe that would hold the
    // start for ever) is neither read nor touched: the user hears what stands there, and every
    // default applies, as without a file.
    void somethingOtherThanAFileIsToldAndTheDefaultsApply_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("named pipe") << QStringLiteral("pipe");
        QTest::newRow("link to a named pipe") << QStringLiteral("link");
    }
    void somethingOtherThanAFileIsToldAndTheDefaultsApply()
    {
        QFETCH(QString, kind);
        // Clears what an earlier row left in place, since the rows share one settings path.
        QFile::remove(prefsPath());
        const QString pipe = base.filePath(QStringLiteral("pipe"));
        QFile::remove(pipe);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(prefsPath()));
        } else if (kind == QLatin1String("pipe")) {
            // A named pipe, with owner read and write only, right at the settings path.
            QCOMPARE(::mkfifo(QFile::encodeName(prefsPath()).constData(), 0600), 0);
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            // A link at the settings path leads to a pipe elsewhere, so only following the link
            // shows what it is.
            QVERIFY(QFile::link(pipe, prefsPath()));
        }
        // The same markers as for an unreadable file; here every default must replace them.
        winCapt().setGeometry(QRect(QPoint(33, 99), winCapt().size()));
        winMain().SliderTransp->setValue(20);

        QVERIFY(app().PrefsCharger()); // as a first start: the about window follows
        const QString told = messagesOtherThanWindowCheck().last();
        QCOMPARE(told, QStringLiteral("“%1” n’est pas un fichier ordinaire : Vantrel démarre avec ses réglages par "
                                      "défaut et n’enregistrera pas ses réglages à sa place.")
                           .arg(prefsPath()));
        QCOMPARE(winMain().SliderTransp->value(), 60);
        QCOMPARE(winCapt().geometry().topLeft(), QPoint(20, 50)); // the defaults' place
        QVERIFY(app().AffHelpTag);
        // The object at the settings path is left in place and is still not a regular file.
        QVERIFY(QFileInfo::exists(prefsPath())); // left as it was
        QVERIFY(!QFileInfo(prefsPath()).isFile());
        // A folder needs rmdir; for a pipe or a link, QFile::remove deletes the entry itself.
        if (kind == QLatin1String("folder"))
            QDir().rmdir(prefsPath());
        else
            QFile::remove(prefsPath());
        QFile::remove(pipe);
    }
};

VANTREL_APP_TEST_MAIN(PrefsChargerTest)
#include "prefs_charger_test.moc"

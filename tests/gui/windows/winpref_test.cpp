// The preferences window: its controls as made, the help-tag box behind the activation gate,
// the capture-folder button with the scripted folder dialog, closing and placing.
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "app/app.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "shared/fncts_paths.h"
#include "shared/localisation.h"
#include "shared/shown_text.h"
#include "windows/winpref.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class WinPrefTest : public QObject, private FakeHome {
    Q_OBJECT


private slots:
    // The whole run fails here if the home cannot be installed.
    void initTestCase() { QVERIFY(installHome()); }

    // The window is made hidden. Its six check boxes are each checked for caption, bounds,
    // starting state and an empty tool tip.
    void controlsAsMade()
    {
        WinPref &pref = winPref();
        QVERIFY(!pref.isVisible());
        QCOMPARE(pref.windowTitle(), Localisation::Menu_Preferences());
        QCOMPARE(pref.windowType(), Qt::Tool);
        QCOMPARE(pref.Content->size(), QSize(400, 305));
        struct Box {
            QCheckBox *box;
            QString caption;
            QRect bounds;
            bool checked;
        };
        // Listed out of screen order: from top to bottom the boxes run 105, 137, 169, 201, 233,
        // 265, 32 pixels apart.
        const QList<Box> boxes{
            {pref.CheckBoxCaptSon, Localisation::ChBoxCaptSon(), {20, 137, 360, 20}, true},
            {pref.CheckBoxCaptPasOmbre, Localisation::ChBoxCaptPasOmbre(), {20, 169, 360, 20}, false},
            {pref.CheckBoxCaptCurseur, Localisation::ChBoxCaptCurseur(), {20, 201, 360, 20}, false},
            {pref.CheckBoxAffApEnreg, Localisation::ChBoxAffApEnreg(), {20, 105, 360, 20}, true},
            {pref.CheckBoxAutoUpdt, Localisation::Pref_ChBoxAutoUpdt(), {20, 265, 360, 20}, false},
            {pref.CheckBoxAffHlpTg, Localisation::ChBoxAffHlpTg(), {20, 233, 360, 20}, false},
        };
        for (const Box &b : boxes) {
            QCOMPARE(b.box->text(), b.caption);
            QCOMPARE(b.box->geometry(), b.bounds);
            QCOMPARE(b.box->isChecked(), b.checked);
            QVERIFY(b.box->toolTip().isEmpty());
        }
        QCOMPARE(pref.PushButt_ChoiDossCapt->text(), Localisation::Btn_ChoisirDoss());
        QCOMPARE(pref.PushButt_ChoiDossCapt->geometry(), QRect(162, 20, 130, 20));
        QCOMPARE(pref.StTextPathDossBtn->text(), Localisation::StTxtPathDossCapt());
        QCOMPARE(pref.StTextPathDossBtn->toolTip(), Localisation::StTxtNomsTouchs_HT());
        QCOMPARE(pref.StTextCaptDossPath->toolTip(), Localisation::StTxtNomsTouchs_HT());
        // Plain text keeps a path from ever being read as rich text.
        QCOMPARE(pref.StTextCaptDossPath->textFormat(), Qt::PlainText);
        QVERIFY(pref.LabBlockUI(0));
    }

    // While initProg is false, toggling the box leaves AffHelpTag and the capture window's tool
    // tips unchanged. While it is true, each click sets AffHelpTag to the box's state and clears
    // or restores those tips.
    void helpTagBoxActsOnlyWhileTheGateIsOpen()
    {
        WinPref &pref = winPref();
        app().AffHelpTag = true;
        app().initProg = false;
        pref.CheckBoxAffHlpTg->setChecked(true);
        pref.CheckBoxAffHlpTg->setChecked(false);
        QVERIFY(app().AffHelpTag);
        QVERIFY(!winCapt().PushButtCentrImg->toolTip().isEmpty());

        app().initProg = true;
        pref.CheckBoxAffHlpTg->click(); // checked
        QVERIFY(app().AffHelpTag);
        pref.CheckBoxAffHlpTg->click(); // unchecked
        QVERIFY(!app().AffHelpTag);
        QVERIFY(winCapt().PushButtCentrImg->toolTip().isEmpty());
        pref.CheckBoxAffHlpTg->click();
        QVERIFY(app().AffHelpTag);
        QCOMPARE(winCapt().PushButtCentrImg->toolTip(), ShownText::of(Localisation::Btn_CentrImg_HT()));
        // The gate is closed again so later tests find it as they expect.
        app().initProg = false;
    }

    void folderButtonChoosesTheCaptureFolder()
    {
        WinPref &pref = winPref();
        // With no folder, the label shows the waiting text.
        app().DossImg = FileRef();
        pref.AffDossPath(app().DossImg);
        QCOMPARE(pref.StTextCaptDossPath->text(), Localisation::Txt_Attente());

        // Queues the answer for the next folder dialog. An empty answer acts as a cancel and
        // leaves DossImg null.
        dialogs->answerPath(QString());
        pref.PushButt_ChoiDossCapt->click();
        QVERIFY(app().DossImg.isNull());
        QCOMPARE(pref.StTextCaptDossPath->text(), Localisation::Txt_Attente());

        const QString chosen = base.filePath(QStringLiteral("Shots"));
        QVERIFY(QDir().mkpath(chosen));
        dialogs->answerPath(chosen);
        pref.PushButt_ChoiDossCapt->click();
        QCOMPARE(app().DossImg, FileRef(chosen));
        // The folder as this system writes it, not its colon form.
        QCOMPARE(pref.DossPathShown(), chosen);
        // Line breaks are added only for display; without them, the label holds the chosen path
        // exactly.
        QCOMPARE(pref.StTextCaptDossPath->text().remove(QLatin1Char('\n')), chosen);
        QVERIFY(!pref.StTextCaptDossPath->text().contains(QLatin1Char(':')));

        // The next choice starts from the current folder, with the localised prompt, no parent.
        dialogs->answerPath(QString());
        pref.PushButt_ChoiDossCapt->click();
        const auto folders = dialogs->requestsOf(FakeDialogs::Kind::Folder);
        // Three folder requests so far: the cancelled one, the chosen one and this one.
        QCOMPARE(folders.size(), 3);
        QCOMPARE(folders.last().file.prompt, Localisation::Txt_ChoisirUnDoss());
        // Compared after cleanPath, so differences such as a trailing separator do not count.
        QCOMPARE(QDir::cleanPath(folders.last().file.initialFolder), chosen);
        QVERIFY(folders.last().parent.isNull());
        QCOMPARE(app().DossImg, FileRef(chosen));
        // Every queued answer has been used.
        QCOMPARE(dialogs->unusedAnswers(), 0);
    }

    // However long, the path shows whole inside the label: lines break after "/" and blanks,
    // inside a name only when it is longer than a line, and the type shrinks when 12 points
    // would need more lines than the label holds.
    void longPathsShowWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("short") << QStringLiteral("/home/user/Pictures");
        QTest::newRow("blanks and slashes")
            << QStringLiteral("/home/marie-claude/Images/Captures d’écran/Projet client 2026/Maquettes");
        QTest::newRow("one long name") << QStringLiteral("/srv/") + QString(90, QLatin1Char('x'))
                                              + QStringLiteral("/Captures");
        QTest::newRow("deep") << QStringLiteral(
            "/media/user/Disque B/Travail/Images/2026/Décembre/Semaine 50/Clients/Vantrel/Captures");
    }

    void longPathsShowWhole()
    {
        QFETCH(QString, path);
        WinPref &pref = winPref();
        QLabel &label = *pref.StTextCaptDossPath;
        pref.AffDossPath(FileRef(path));
        QCOMPARE(pref.DossPathShown(), path);
        const QStringList lines = label.text().split(QLatin1Char('\n'));
        QCOMPARE(lines.join(QString()), path);
        const QFontMetrics metrics(label.font());
        // The type may shrink from 12 points but never below 8.
        QVERIFY(label.font().pointSize() >= 8 && label.font().pointSize() <= 12);
        // Every line must fit within the label's height and width.
        QVERIFY2(lines.size() * metrics.lineSpacing() <= label.height(), qPrintable(label.text()));
        for (const QString &line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= label.width(), qPrintable(line));
        // A line that ends inside a name does so only because the name does not fit a line.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QString &line = lines.at(i);
            if (line.endsWith(QLatin1Char('/')) || line.endsWith(QLatin1Char(' ')))
                continue;
            // 0 means the line has no "/" or blank at all. The whole line is then part of one name
            // too long for a line, such as the 90 x's.
            const qsizetype start = std::max(line.lastIndexOf(QLatin1Char('/')), line.lastIndexOf(QLatin1Char(' '))) + 1;
            QCOMPARE(start, 0);
        }
        // A path under 30 characters keeps the full 12-point type.
        if (path.size() < 30)
            QCOMPARE(label.font().pointSize(), 12);
    }

    // Closing is refused and only hides the window. winPref() then still returns the same object,
    // and Event_CancelClose(true) returns false.
    void closeBoxOnlyHides()
    {
        WinPref &pref = winPref();
        pref.show();
        QVERIFY(!pref.close());
        QVERIFY(!pref.isVisible());
        QCOMPARE(&winPref(), &pref);
        QVERIFY(!pref.Event_CancelClose(true));
    }

    void placedBesideTheCaptureWindow()
    {
        winCapt().setGeometry(QRect(QPoint(100, 200), winCapt().size()));
        winPref().RePosWin();
        // Placed 60 right and 20 down from the capture window's top-left: 100,200 gives 160,220.
        QCOMPARE(winPref().geometry().topLeft(), QPoint(160, 220));
    }
};

VANTREL_APP_TEST_MAIN(WinPrefTest)
#include "winpref_test.moc"

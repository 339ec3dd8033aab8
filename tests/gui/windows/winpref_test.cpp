// The preferences window: its controls as made, the help-tag box behind the activation gate,
// the capture-folder button with the scripted folder dialog, closing and placing.
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "app/app.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "shared/fncts_paths.h"
#include "shared/localisation.h"
#include "windows/winpref.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class WinPrefTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    FakeDialogs *dialogs = nullptr;
    QTemporaryDir base;

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        dialogs = &FakeDialogs::install();
        QVERIFY(base.isValid());
    }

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
        QCOMPARE(pref.StTextCaptDossPath->textFormat(), Qt::PlainText);
        QVERIFY(pref.LabBlockUI(0));
    }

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
        QCOMPARE(winCapt().PushButtCentrImg->toolTip(), Localisation::Btn_CentrImg_HT());
        app().initProg = false;
    }

    void folderButtonChoosesTheCaptureFolder()
    {
        WinPref &pref = winPref();
        pref.StTextCaptDossPath->setText(QStringLiteral("before"));
        app().DossImg = FileRef();

        dialogs->answerPath(QString());
        pref.PushButt_ChoiDossCapt->click();
        QVERIFY(app().DossImg.isNull());
        QCOMPARE(pref.StTextCaptDossPath->text(), QStringLiteral("before"));

        const QString chosen = base.filePath(QStringLiteral("Shots"));
        QVERIFY(QDir().mkpath(chosen));
        dialogs->answerPath(chosen);
        pref.PushButt_ChoiDossCapt->click();
        QCOMPARE(app().DossImg, FileRef(chosen));
        QCOMPARE(pref.StTextCaptDossPath->text(), Fncts::AbsPath_f(FileRef(chosen), true));
        QVERIFY(pref.StTextCaptDossPath->text().endsWith(QLatin1Char(':')));

        // The next choice starts from the current folder, with the localised prompt, no parent.
        dialogs->answerPath(QString());
        pref.PushButt_ChoiDossCapt->click();
        const auto folders = dialogs->requestsOf(FakeDialogs::Kind::Folder);
        QCOMPARE(folders.size(), 3);
        QCOMPARE(folders.last().file.prompt, Localisation::Txt_ChoisirUnDoss());
        QCOMPARE(QDir::cleanPath(folders.last().file.initialFolder), chosen);
        QVERIFY(folders.last().parent.isNull());
        QCOMPARE(app().DossImg, FileRef(chosen));
        QCOMPARE(dialogs->unusedAnswers(), 0);
    }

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
        QCOMPARE(winPref().geometry().topLeft(), QPoint(160, 220));
    }
};

VANTREL_APP_TEST_MAIN(WinPrefTest)
#include "winpref_test.moc"

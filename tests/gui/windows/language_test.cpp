// The language the user reads: Qt's own dialogs and buttons in the language of the program's
// texts, and keys named as this keyboard prints them (Ctrl, Alt, Meta) where the stored texts
// carry the symbols of another keyboard.
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "app/app.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "shared/localisation.h"
#include "windows/winkey.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>
#include <memory>

class LanguageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    QTranslator qtFrench;

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        FakeDialogs::install();
    }

    void languageInUseIsTheProgramTextsLanguage()
    {
        QCOMPARE(Localisation::languageInUse(QLocale(QLocale::French, QLocale::Canada)).language(), QLocale::French);
        QCOMPARE(Localisation::languageInUse(QLocale(QLocale::English, QLocale::UnitedKingdom)).language(),
                 QLocale::English);
        // A language without a table of its own reads the French defaults, and so Qt's French.
        QCOMPARE(Localisation::languageInUse(QLocale(QLocale::German, QLocale::Germany)).language(), QLocale::French);
    }

    void qtDialogsAndButtonsSpeakFrench()
    {
        QVERIFY2(Localisation::loadQtTable(qtFrench, Localisation::languageInUse(QLocale(QLocale::French))),
                 "Qt's French translations are missing: scripts/deps.sh installs them");
        QVERIFY(QCoreApplication::installTranslator(&qtFrench));

        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));

        QFileDialog chooser;
        chooser.setOption(QFileDialog::DontUseNativeDialog, true);
        const auto *lookIn = chooser.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QCOMPARE(lookIn->text(), QStringLiteral("Voir dans :"));
    }

    // After the French translations: Qt names the Meta key in French, and so does every text.
    void keysAreNamedAsPrintedHereInTheLanguageInUse()
    {
        const QString tag = winMain().CheckBoxLcLoupe->toolTip();
        QVERIFY(Localisation::ChBoxLcLoupe_HT().contains(QChar(0x2318)));
        QCOMPARE(tag, QStringLiteral("Maintenir appuyée la touche Ctrl lors du clic pour choisir une autre application"));
        app().AffHelpTag = true;
        QVERIFY(winCapt().PushButtCentrImg->toolTip().endsWith(QStringLiteral("\nAlt clic pour centrer CadreCrop")));

        fakes->keyboard.modifiersDown = Qt::MetaModifier | Qt::AltModifier | Qt::ControlModifier;
        WinKey &key = winKey();
        key.show();
        QCOMPARE(key.StTextNomsTouchs->text(), QStringLiteral("Méta Alt Ctrl Enter"));
        key.close();
        fakes->keyboard.modifiersDown = {};
    }
};

VANTREL_APP_TEST_MAIN(LanguageTest)
#include "language_test.moc"

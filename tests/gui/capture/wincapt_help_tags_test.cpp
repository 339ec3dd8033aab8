// The capture window's help tags follow the preference: taken once when the window opens,
// blanked or restored on every later call.
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "capture/wincapt.h"
#include "shared/lab_block_ui.h"
#include "shared/localisation.h"
#include "shared/shown_text.h"
#include "shared/up_down_arrows.h"
#include "shared/event_canvas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

// The preference AffHelpTag is set before the shared window is created, and then changed between
// calls to AffMasqHelpTag.
class WinCaptHelpTagsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;

    // These are the twelve controls that carry a tag in the design. The two symmetry buttons share
    // one text, and so do the three rotation buttons.
    static QList<QPair<QWidget *, QString>> designTags(WinCapt &w)
    {
        return {{w.PushButtCentrImg, Localisation::Btn_CentrImg_HT()},
                {w.PushButtSaveFich, Localisation::Btn_SaveFich_HT()},
                {w.PushButtEffCadrCrop, Localisation::Btn_EffCadrCrop_HT()},
                {w.PushButtEchDef, Localisation::Btn_EchDef_HT()},
                {w.PushButtDpiDef, Localisation::Btn_DpiDef_HT()},
                {w.PushButtDimDef, Localisation::Btn_DimDef_HT()},
                {w.PushButtSymAxeH, Localisation::Btn_SymAxeVH_HT()},
                {w.PushButtSymAxeV, Localisation::Btn_SymAxeVH_HT()},
                {w.PushButtRotC, Localisation::Btn_RotatImg_HT()},
                {w.PushButtRotD, Localisation::Btn_RotatImg_HT()},
                {w.PushButtRotG, Localisation::Btn_RotatImg_HT()},
                {w.PushButtSelColRect, Localisation::Btn_SelCoul_HT()}};
    }

    // These controls never get a tooltip, whatever the preference.
    static QList<QWidget *> untagged(WinCapt &w)
    {
        return {w.UpDownArowDpi,  w.UpDownArowDim, w.TxtFieldEch,     w.UpDownArowEch, w.PushButtCrop,
                w.TxtFieldCrop,   w.PopMenuTypImg, w.TxtFieldNomSauv, w.TxtFieldDpi,   w.TxtFieldDim,
                w.CanvSelColRect, w.ProgBarCalcul, w.CanvImg,         w.LabBlockUI(0)};
    }

    static void expectAllBlank(WinCapt &w)
    {
        for (const auto &[control, tag] : designTags(w))
            QVERIFY2(control->toolTip().isEmpty(), qPrintable(control->objectName()));
        for (QWidget *control : untagged(w))
            QVERIFY(control->toolTip().isEmpty());
    }

    static void expectDesignTags(WinCapt &w)
    {
        for (const auto &[control, tag] : designTags(w))
            QCOMPARE(control->toolTip(), ShownText::of(tag));
        for (QWidget *control : untagged(w))
            QVERIFY(control->toolTip().isEmpty());
    }

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        FakeDialogs::install();
        app().AffHelpTag = false; // the stored preference, read before the window is made
    }

    // Runs first, against the window created while the preference was off.
    void offWhenTheWindowOpensBlanksEveryTag() { expectAllBlank(winCapt()); }

    void everyChangeOfThePreferenceShowsExactlyTheDesignTagsOrNone()
    {
        WinCapt &w = winCapt();
        // Repeated values check that a second call does not lose or alter tags. An on after an off
        // checks that blanked tags are restored from the design.
        for (bool on : {true, true, false, false, true, false, true}) {
            app().AffHelpTag = on;
            // Both arguments are empty: the tags depend on AffHelpTag alone.
            w.AffMasqHelpTag(QString(), QString());
            if (on)
                expectDesignTags(w);
            else
                expectAllBlank(w);
        }
    }
};

VANTREL_APP_TEST_MAIN(WinCaptHelpTagsTest)
#include "wincapt_help_tags_test.moc"

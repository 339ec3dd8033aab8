// Help tags of the capture window: the design tags are taken once, then shown or blanked
// after the help-tag preference.
#include "capture/wincapt.h"

#include "app/app_state.h"
#include "shared/lab_block_ui.h"
#include "shared/up_down_arrows.h"
#include "shared/event_canvas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

QList<QWidget *> WinCapt::visualControls() const
{
    // Creation order; the rotation thread has no help tag and is no visual control.
    QList<QWidget *> controls{UpDownArowDpi,       UpDownArowDim,      TxtFieldEch,      UpDownArowEch,  PushButtCentrImg,
                              PushButtCrop,        TxtFieldCrop,       PushButtSaveFich, PopMenuTypImg,  TxtFieldNomSauv,
                              PushButtEffCadrCrop, PushButtEchDef,     PushButtDpiDef,   PushButtDimDef, TxtFieldDpi,
                              TxtFieldDim,         PushButtSymAxeH,    PushButtSymAxeV,  PushButtRotC,   PushButtRotD,
                              PushButtRotG,        PushButtSelColRect, CanvSelColRect,   ProgBarCalcul,  CanvImg};
    for (std::int64_t member = 0; member <= 1; ++member) // the label set and the overlay it adds
        if (::LabBlockUI *label = LabBlockUI(member))
            controls.append(label);
    return controls;
}

void WinCapt::AffMasqHelpTag(const QString &, const QString &)
{
    const QList<QWidget *> controls = visualControls();
    if (!helpTagsTaken_) {
        helpTagsTaken_ = true;
        for (QWidget *control : controls) {
            MemHlpTgTxt.append(control->toolTip());
            if (!app().AffHelpTag)
                control->setToolTip(QString());
        }
        return;
    }
    for (qsizetype n = 0; n < controls.size() && n < MemHlpTgTxt.size(); ++n)
        controls[n]->setToolTip(app().AffHelpTag ? MemHlpTgTxt[n] : QString());
}

// The display scale, the dpi factor and the dimension coefficient: arrows, typed scale and
// the three default buttons, each ending in a rebuild of the view that does not move it.
#include "capture/wincapt.h"

#include "capture/scale_ladder.h"
#include "platform/services.h"
#include "shared/fncts_dialogs.h"

#include <QLineEdit>

namespace {

void reportBadStep(const char *name, int code)
{
    Fncts::PlainMessage(
        QStringLiteral("Error ! Please contact the authors, ChgtDpiDimEch\n%1 = %2 and should be -1 or 0 or 1 !")
            .arg(QLatin1String(name))
            .arg(code));
}

// The Option key as it is now, not as it was recorded with the click.
bool optionHeld() { return platform::keyboard().optionKey(); }

} // namespace

void WinCapt::ChgtEchDpiDim(std::int16_t iEch, std::int16_t iDpi, std::int16_t iDim, bool fine)
{
    AffEnCours = true;
    const auto ech = ScaleLadder::stepDisplayScale(EchAff, iEch, fine, TabEch);
    if (!ech.validCode)
        reportBadStep("iEch", iEch);
    EchAff = ech.value;
    const auto dpi = ScaleLadder::stepDpiFactor(CoeffDpi, iDpi);
    if (!dpi.validCode)
        reportBadStep("iDpi", iDpi);
    CoeffDpi = dpi.value;
    const auto dim = ScaleLadder::stepDimCoefficient(CoeffDim, iDim, fine);
    if (!dim.validCode)
        reportBadStep("iDim", iDim);
    CoeffDim = dim.value;
    FaireImgDest(true, false);
}

void WinCapt::UpDownArowEch_Up() { ChgtEchDpiDim(1, 0, 0, optionHeld()); }
void WinCapt::UpDownArowEch_Down() { ChgtEchDpiDim(-1, 0, 0, optionHeld()); }
void WinCapt::UpDownArowDpi_Up() { ChgtEchDpiDim(0, 1, 0, false); }
void WinCapt::UpDownArowDpi_Down() { ChgtEchDpiDim(0, -1, 0, false); }
void WinCapt::UpDownArowDim_Up() { ChgtEchDpiDim(0, 0, 1, optionHeld()); }
void WinCapt::UpDownArowDim_Down() { ChgtEchDpiDim(0, 0, -1, optionHeld()); }

void WinCapt::TxtFieldEch_TextChange()
{
    if (AffEnCours) {
        MemMeTextEch = TxtFieldEch->text();
        return;
    }
    // Every keystroke is judged on its own: a text outside the ladder's bounds is refused.
    const std::optional<double> typed = ScaleLadder::acceptedTypedScale(TxtFieldEch->text(), TabEch);
    if (typed) {
        AffEnCours = true;
        EchAff = *typed;
        MemMeTextEch = TxtFieldEch->text();
        FaireImgDest(true, false);
        return;
    }
    platform::sound().beep();
    AffEnCours = true;
    TxtFieldEch->setText(MemMeTextEch);
    AffEnCours = false;
}

void WinCapt::PushButtEchDef_Action()
{
    AffEnCours = true;
    EchAff = 1;
    FaireImgDest(true, false);
    AffEnCours = false;
}

void WinCapt::PushButtDpiDef_Action()
{
    AffEnCours = true;
    InitCoeffDpi();
    FaireImgDest(true, false);
    AffEnCours = false;
}

void WinCapt::PushButtDimDef_Action()
{
    AffEnCours = true;
    CoeffDim = 1;
    FaireImgDest(true, false);
    AffEnCours = false;
}

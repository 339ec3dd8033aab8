#include "app/app.h"
#include "platform/services.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_small.h"
#include "shared/localisation.h"
#include "windows/winpref.h"


void App::VrifDossImg(bool showMessage)
{
    if (Fncts::PasNil_Existe_Alias(DossImg, true)) {
        winPref().AffDossPath(DossImg);
        return;
    }
    const FileRef desktop(platform::folders().desktop());
    if (Fncts::PasNil_Existe_Alias(desktop, true)) {
        if (showMessage) {
            platform::sound().beep();
            Fncts::MyDialogBox(Localisation::Txt_DossImgPb(), QString(), Localisation::Btn_Ok(), QString(), QString(), 0,
                               nullptr);
        }
        DossImg = desktop;
        winPref().AffDossPath(DossImg);
        return;
    }
    Fncts::BeepNbT(3);
    Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors.\n"
                                       "VrifDossImg, unable to set the default folder for Capture to folder \u201CDesktop\u201D !"));
    DossImg = FileRef();
    winPref().AffDossPath(DossImg);
}

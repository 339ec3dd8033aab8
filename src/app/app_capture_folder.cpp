#include "app/app.h"
#include "platform/services.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_small.h"
#include "shared/fncts_text.h"
#include "shared/localisation.h"
#include "windows/winpref.h"

#include <QDir>

namespace {

// A folder that captures can go into: there, and a file can be made in it. A folder that exists
// but cannot be written would only fail later, in the screenshot tool, after the user has chosen
// an area.
bool takesCaptures(const FileRef &folder)
{
    return Fncts::PasNil_Existe_Alias(folder, true) && Fncts::CanWriteIn_f(folder);
}

// The notice names the folder that is used: the Desktop, or the home folder where there is none.
QString fallbackNotice(const FileRef &folder)
{
    const platform::Folders &folders = platform::folders();
    if (QDir::cleanPath(folder.path()) != QDir::cleanPath(folders.home()) || folders.home().isEmpty())
        return Localisation::Txt_DossImgPb();
    const QString text = Localisation::Msg_DossImgHome();
    return Fncts::FracTexte(text, 1) + QDir::toNativeSeparators(folder.path()) + Fncts::FracTexte(text, 2);
}

} // namespace

FileRef App::folderForUnaskedSave() const
{
    if (takesCaptures(DossImg))
        return DossImg;
    for (const QString &path : {platform::folders().desktop(), platform::folders().home()}) {
        const FileRef fallback(path);
        if (!path.isEmpty() && takesCaptures(fallback))
            return fallback;
    }
    return {};
}

void App::VrifDossImg(bool showMessage)
{
    if (takesCaptures(DossImg)) {
        winPref().AffDossPath(DossImg);
        return;
    }
    // The Desktop, else the home folder: a Desktop that cannot be written is passed over as one
    // that is not there.
    for (const QString &path : {platform::folders().desktop(), platform::folders().home()}) {
        const FileRef fallback(path);
        if (path.isEmpty() || !takesCaptures(fallback))
            continue;
        if (showMessage) {
            platform::sound().beep();
            Fncts::MyDialogBox(fallbackNotice(fallback), QString(), Localisation::Btn_Ok(), QString(), QString(), 0,
                               nullptr);
        }
        DossImg = fallback;
        winPref().AffDossPath(DossImg);
        return;
    }
    Fncts::BeepNbT(3);
    Fncts::PlainMessage(
        QStringLiteral("Error ! Please contact the authors.\n"
                       "VrifDossImg, unable to set the default folder for Capture to folder \u201CDesktop\u201D !"));
    DossImg = FileRef();
    winPref().AffDossPath(DossImg);
}

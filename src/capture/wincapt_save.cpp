// Writing the capture window's image to a file, and the filter of the name it is saved under.
#include "capture/wincapt.h"

#include "app/app_state.h"
#include "capture/capture_view.h"
#include "capture/save_format.h"
#include "shared/reason_text.h"
#include "capture/save_writer.h"
#include "platform/services.h"
#include "shared/dialog_start.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_text.h"
#include "shared/localisation.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// The last text of the name field that was accepted or set by code; lives as long as the program.
QString &NameFieldMemMeText()
{
    static QString text;
    return text;
}

} // namespace

void WinCapt::ActSauvF(bool choosePlace)
{
    AffEnCours = true;
    if (ImgDest.isNull()) {
        platform::sound().beep();
        AffEnCours = false;
        return;
    }
    const QString popupText = PopMenuTypImg->currentText();
    const SaveFormat::Format format = SaveFormat::lookup(popupText);
    if (!format.known) {
        platform::sound().beep();
        Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors.\n"
                                           "ActSauvF, Which file type for save image (will be Png) ?"));
    }

    FileRef target;
    bool askBeforeReplacing = true;
    if (!choosePlace) {
        app().VrifDossImg(true);
        const FileRef folder = Fncts::GetTargetItem_f(app().DossImg);
        if (!Fncts::PasNil_Existe_Alias(folder, true) || !folder.isFolder()) {
            AffEnCours = false;
            return;
        }
        if (TxtFieldNomSauv->text().isEmpty())
            TxtFieldNomSauv->setText(QStringLiteral("Capt"));
        target = folder.child(TxtFieldNomSauv->text() + format.extension);
    } else {
        // A capture folder that has gone would make the dialog suggest the folder's own name:
        // the dialog starts in what is left of its path and suggests the capture's name.
        const FileRef start = DialogStart::nearestExistingFolder(app().DossImg);
        const FileRef chosen = Fncts::MyDialogSave(start, Localisation::Txt_SelectDossSauv(), format.fileType,
                                                   TxtFieldNomSauv->text() + format.extension, nullptr);
        if (chosen.isNull()) {
            AffEnCours = false;
            return;
        }
        const SaveFormat::Chosen name = SaveFormat::chosenName(chosen.name(), format.extension);
        target = chosen.parent().child(name.fileName);
        askBeforeReplacing = name.askBeforeReplacing;
    }

    // Whether what stands under the name may be written over: a refusal or a "Cancel" is told or
    // taken here, and false ends the save. A file there is replaced only once the user has said
    // so, here or in the dialog that chose the name (`ask` false).
    const auto settled = [&target](const WholeFile::Look &standing, bool ask) {
        if (standing.refused) {
            // A named pipe or a device, perhaps in another folder through links, is not a file to
            // replace with a picture, nor is a link that is not followed: no question about it,
            // and it stays as it is.
            platform::sound().beep();
            Fncts::MyDialogBox(Localisation::Txt_EnregImposs(),
                               target.path() + QLatin1Char('\n') + ReasonText::text(*standing.refused),
                               Localisation::Btn_Ok(), QString(), QString(), 1, nullptr);
            return false;
        }
        if (!standing.exists)
            return true;
        if (ask) {
            platform::sound().beep();
            const QString question = Fncts::FracTexte(Localisation::Txt_NomExisteRempl(), 1) + target.name()
                                     + Fncts::FracTexte(Localisation::Txt_NomExisteRempl(), 2);
            if (Fncts::MyDialogBox(question, QString(), Localisation::Btn_Remplacer(), Localisation::Btn_Annuler(),
                                   QString(), 0, nullptr)
                != 1)
                return false;
        }
        // The old file is not deleted first: the new one replaces it only once it is whole.
        if (!standing.replaceable) {
            platform::sound().beep();
            Fncts::MyDialogBox(Localisation::Txt_Rempl_Imposs(), QString(), Localisation::Btn_Annuler(), QString(),
                               QString(), 1, nullptr);
            return false;
        }
        return true;
    };

    // The folder of the name is walked and held once: the question, the checks and the write
    // all look at what stands in that same folder.
    auto file = std::make_unique<WholeFile>(QFile::encodeName(target.path()));
    WholeFile::Look standing = file->look();
    if (!settled(standing, askBeforeReplacing)) {
        AffEnCours = false;
        return;
    }

    FaireImgDest(false, false); // the picture at the dimension coefficient, without the display scale
    Reason why;
    bool givenUp = false; // at the question about a file that came meanwhile
    if (ImgDest.isNull()) {
        // A side under one pixel at this coefficient: nothing can be written.
        platform::sound().beep();
        Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors.\nActSauvF, UnSupported Format : ")
                            + popupText);
    } else if (CaptureView::savedPictureTooLarge(ImgDest.width(), ImgDest.height())) {
        platform::sound().beep();
        Fncts::MyDialogBox(Localisation::Txt_EnregImposs(),
                           target.path() + QLatin1Char('\n')
                               + ReasonText::text(Reasons::make(ReasonCode::SavedPictureTooLarge, ImgDest.width(),
                                                                ImgDest.height())),
                           Localisation::Btn_Ok(), QString(), QString(), 1, nullptr);
    } else {
        const QImage picture = ImgDest.toImage();
        bool written = false;
        for (;;) {
            // A name that was free when looked at is not taken from a file that another program
            // puts there meanwhile: the user, never asked about that file, is asked now.
            written = SaveWriter::write(picture, *file, format.writer, &why,
                                        standing.exists ? WholeFile::Replace::Yes : WholeFile::Replace::No);
            if (written || standing.exists || why.systemError != EEXIST)
                break;
            file = std::make_unique<WholeFile>(QFile::encodeName(target.path()));
            standing = file->look();
            if (!settled(standing, true)) {
                givenUp = true;
                break;
            }
        }
        if (written) {
            DrapSauverImg = false;
        } else if (!givenUp) {
            // Not an internal error: the disk, the folder or the format refused the file, and the
            // user is told which, and, when a file had that name, that it is still whole (the new
            // one only ever replaces it once written).
            platform::sound().beep();
            const QString failed = target.exists() ? Localisation::Txt_EnregImposs() : Localisation::Msg_SaveFailed();
            Fncts::MyDialogBox(failed, target.path() + QLatin1Char('\n') + ReasonText::text(why), Localisation::Btn_Ok(),
                               QString(), QString(), 1, nullptr);
        }
    }
    AffEnCours = true;
    FaireImgDest(true, false);
    if (!givenUp && app().showAfterSave() && target.exists())
        Fncts::RevealEltFinder(target);
}

QString WinCapt::SaveUnasked()
{
    if (ImgDest.isNull())
        return {};
    const SaveFormat::Format format = SaveFormat::lookup(PopMenuTypImg->currentText());
    const FileRef folder = Fncts::GetTargetItem_f(app().folderForUnaskedSave());
    if (folder.isNull() || !Fncts::PasNil_Existe_Alias(folder, true) || !folder.isFolder()) {
        std::fprintf(stderr, "vantrel: no folder can take the capture (capture folder, Desktop, home)\n");
        return {};
    }
    const QString base = TxtFieldNomSauv->text().isEmpty() ? QStringLiteral("Capt") : TxtFieldNomSauv->text();
    const auto nameNumbered = [&](int n) { return folder.child(SaveWriter::numberedName(base, n, format.extension)); };
    int number = 1;
    const auto nextFree = [&] {
        FileRef free = nameNumbered(number);
        while (free.exists() || QFileInfo(free.path()).isSymLink())
            free = nameNumbered(++number);
        return free;
    };

    AffEnCours = true;
    FaireImgDest(false, false);
    Reason why;
    FileRef target = nextFree();
    bool written = false;
    // Another program may take the free name between the look and the write (another copy of this
    // one ending in the same logout): the save never replaces a file, and takes the next free name.
    while (!ImgDest.isNull()) {
        WholeFile file(QFile::encodeName(target.path()));
        written = SaveWriter::write(ImgDest.toImage(), file, format.writer, &why, WholeFile::Replace::No);
        if (written || why.systemError != EEXIST)
            break;
        ++number;
        target = nextFree();
    }
    if (!written)
        std::fprintf(stderr, "vantrel: the capture could not be written to %s: %s\n", qPrintable(target.path()),
                     qPrintable(ReasonText::text(why)));
    if (written)
        DrapSauverImg = false;
    AffEnCours = true;
    FaireImgDest(true, false);
    return written ? target.path() : QString();
}

void WinCapt::PushButtSaveFich_Action() { ActSauvF(platform::keyboard().shiftKey()); }

void WinCapt::TxtFieldNomSauv_TextChange()
{
    const QString text = TxtFieldNomSauv->text();
    if (AffEnCours) {
        NameFieldMemMeText() = text;
        return;
    }
    if (SaveFormat::refusedNameChar(text)) {
        // A paste that brings a refused character is refused whole.
        platform::sound().beep();
        TxtFieldNomSauv->setText(NameFieldMemMeText());
        return;
    }
    NameFieldMemMeText() = text;
}

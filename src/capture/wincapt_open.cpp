// Bringing image files into the capture window: the open command and a file dropped on the canvas.
#include "capture/wincapt.h"
#include "shared/open_failure.h"
#include "capture/dropped_copy.h"

#include "app/app_state.h"
#include "capture/save_format.h"
#include "formats/picture_reader.h"
#include "platform/services.h"
#include "shared/file_types.h"
#include "shared/fncts_dialogs.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_paths.h"
#include "shared/localisation.h"
#include "shared/uri_list.h"
#include "shared/event_canvas.h"

#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

#include <optional>

namespace {

// A regular file stands at the path given as the file system's bytes, through its links: what
// else stands there is refused as a drop, before anything is asked or copied.
bool nativeRegularFile(const QByteArray &nativePath)
{
    struct stat item {};
    return ::stat(nativePath.constData(), &item) == 0 && S_ISREG(item.st_mode);
}

} // namespace

void WinCapt::ConnectFileAndTurnHandlers()
{
    connect(PushButtSaveFich, &QPushButton::clicked, this, &WinCapt::PushButtSaveFich_Action);
    connect(TxtFieldNomSauv, &QLineEdit::textChanged, this, &WinCapt::TxtFieldNomSauv_TextChange);
    CanvImg->onDrop = [this](const QList<QUrl> &items) { CanvImg_DropObject(items); };
    connect(PushButtSymAxeH, &QPushButton::clicked, this, &WinCapt::PushButtSymAxeH_Action);
    connect(PushButtSymAxeV, &QPushButton::clicked, this, &WinCapt::PushButtSymAxeV_Action);
    connect(PushButtRotD, &QPushButton::clicked, this, &WinCapt::PushButtRotD_Action);
    connect(PushButtRotC, &QPushButton::clicked, this, &WinCapt::PushButtRotC_Action);
    connect(PushButtRotG, &QPushButton::clicked, this, &WinCapt::PushButtRotG_Action);
}

void WinCapt::ActOuvrF(const FileRef &given) { OpenPicture(given, {}); }

void WinCapt::OpenPicture(const FileRef &given, const QByteArray &nativeDropped)
{
    if (DrapSauverImg) {
        platform::sound().beep();
        if (Fncts::MyDialogBox(Localisation::Txt_ImgNonSauv(), QString(), Localisation::Btn_Remplacer(),
                               Localisation::Btn_Annuler(), QString(), 0, nullptr)
            != 1)
            return;
    }
    FileRef file = given;
    // A name that the program's file names cannot spell opens from a copy under one they can,
    // made only once the user has agreed to give the capture up for it.
    std::optional<DroppedCopy> copy;
    if (!nativeDropped.isEmpty()) {
        copy.emplace(nativeDropped);
        if (copy->path().isEmpty()) {
            platform::sound().beep();
            Fncts::PlainMessage(OpenFailure::message(DroppedCopy::mappedName(nativeDropped), copy->failure()));
            return;
        }
        file = FileRef(copy->path());
    }
    if (file.isNull()) {
        file = Fncts::MyDialogLoad(app().DossImg, Localisation::Txt_SelectFichImg(), FileTypes::ImagesPDF().filterText(),
                                   nullptr);
        if (file.isNull())
            return;
    }
    // Read once, and the picture read is the one shown: the file may change or go as soon as it
    // has been read (an editor saving in place, a download started again). The user agreed to
    // give up the unsaved capture for this file, not for an empty window: a file that cannot be
    // read leaves the capture as it was, and says why. The path is opened as it was given: the
    // system follows its links, and what it reads is what the name stands for.
    PictureReader::Result read = PictureReader::read(file.path(), devicePixelRatioF());
    if (read.picture.isNull() && DrapSauverImg) {
        platform::sound().beep();
        Fncts::PlainMessage(OpenFailure::message(file.name(), read));
        return;
    }
    // Passes through the name filter like a typed text: a name it refuses leaves the last one.
    TxtFieldNomSauv->setText(SaveFormat::baseName(file.name()));
    DrapSauverImg = false;
    ShowPicture(file.name(), std::move(read));
}

void WinCapt::CanvImg_DropObject(const QList<QUrl> &items)
{
    if (!Fncts::InterfaceFree()) {
        platform::sound().beep();
        return;
    }
    // One notice for every refusal: no file of this machine, several items, a file that is not
    // there or a link that leads nowhere, another type. The picture on show stays.
    auto refuse = [] {
        platform::sound().beep();
        Fncts::MyDialogBox(Localisation::Txt_DropQueFichImg(), QString(), Localisation::Btn_Ok(), QString(), QString(), 0,
                           nullptr);
    };
    const QString path = items.isEmpty() ? QString() : UriList::localPath(items.first(), UriList::thisHostName());
    if (path.isEmpty() && !items.isEmpty()) {
        // A name that the program's file names cannot spell: told by the name that Qt spells for
        // it, and copied only once it is known to be wanted.
        const QByteArray native = UriList::localNativePath(items.first(), UriList::thisHostName());
        const QString mapped = native.isEmpty() ? QString() : DroppedCopy::mappedName(native);
        if (items.size() > 1 || mapped.isEmpty() || mapped == u"." || mapped == u".." || !nativeRegularFile(native)
            || !app().ExtInFileType(Fncts::Extension_f(FileRef(mapped)))) {
            refuse();
            return;
        }
        OpenPicture(FileRef(), native);
        return;
    }
    if (path.isEmpty()) {
        refuse();
        return;
    }
    FileRef item(path);
    if (item.isAlias())
        item = Fncts::GetTargetItem_f(item);
    if (items.size() > 1 || !item.exists() || item.isAlias()) {
        refuse();
        return;
    }
    if (!app().ExtInFileType(Fncts::Extension_f(item))) {
        refuse();
        return;
    }
    ActOuvrF(item);
}

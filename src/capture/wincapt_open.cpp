// Bringing image files into the capture window: the open command and a file dropped on the canvas.
#include "capture/wincapt.h"
#include "capture/open_failure.h"
#include "capture/dropped_copy.h"

#include "app/app.h"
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
#include "windows/event_canvas.h"

#include <QLineEdit>
#include <QPushButton>

#include <optional>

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

void WinCapt::ActOuvrF(const FileRef &given)
{
    if (DrapSauverImg) {
        platform::sound().beep();
        if (Fncts::MyDialogBox(Localisation::Txt_ImgNonSauv(), QString(), Localisation::Btn_Remplacer(),
                               Localisation::Btn_Annuler(), QString(), 0, nullptr)
            != 1)
            return;
    }
    FileRef file = given;
    if (file.isNull()) {
        file = Fncts::MyDialogLoad(app().DossImg, Localisation::Txt_SelectFichImg(), FileTypes::ImagesPDF().filterText(),
                                   nullptr);
        if (file.isNull())
            return;
    }
    if (DrapSauverImg) {
        // The user agreed to give up the unsaved capture for this file, not for an empty window:
        // a file that cannot be read leaves the capture as it was, and says why. Read twice only
        // here, where a capture is at stake.
        const PictureReader::Result trial = PictureReader::read(Fncts::GetTargetItem_f(file).path(), devicePixelRatioF());
        if (trial.picture.isNull()) {
            platform::sound().beep();
            Fncts::PlainMessage(OpenFailure::message(file.name(), trial));
            return;
        }
    }
    // Passes through the name filter like a typed text: a name it refuses leaves the last one.
    TxtFieldNomSauv->setText(SaveFormat::baseName(file.name()));
    DrapSauverImg = false;
    DebutCapt(file, false);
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
    QString path = items.isEmpty() ? QString() : UriList::localPath(items.first(), UriList::thisHostName());
    // A name that the program's file names cannot spell opens from a copy under one they can.
    std::optional<DroppedCopy> copy;
    if (path.isEmpty() && !items.isEmpty()) {
        const QByteArray native = UriList::localNativePath(items.first(), UriList::thisHostName());
        if (!native.isEmpty())
            path = copy.emplace(native).path();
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

#pragma once
#include <QString>
#include <QUrl>

// Opening a web page, a new mail or the file manager for the user. Where the desktop has no
// program for it, the user is told so plainly, with the address or the path to copy.
namespace Fncts {

// A web page or a mailto: address in the user's default program; a file: address opens that
// file or folder.
void OpenAddress(const QUrl &url);
// Shows the file selected in the file manager, or else opens its folder; the user hears of it
// only when neither could be done.
void RevealFile(const QString &path);

// What the user is told when the address could not be opened: the message, and the address or
// path alone (the part to copy).
struct OpenFailure {
    QString message;
    QString shown;
};
OpenFailure OpenAddressFailure(const QUrl &url);
OpenFailure RevealFailure(const QString &path);

} // namespace Fncts

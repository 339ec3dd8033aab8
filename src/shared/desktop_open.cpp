/*
 * Opens addresses and files through the platform's desktop service, which runs the given callback
 * on failure; the failure text is worked out before the call and carried in the lambda.
 */
#include "shared/desktop_open.h"

#include "platform/services.h"
#include "shared/fncts_dialogs.h"
#include "shared/localisation.h"

#include <QDir>

namespace Fncts {
namespace {

void tell(const OpenFailure &failure)
{
    // The address stands alone in the explanation, so that it can be selected and copied whole.
    MyDialogBox(failure.message, failure.shown, Localisation::Btn_Ok(), QString(), QString(), 1, nullptr);
}

} // namespace

OpenFailure OpenAddressFailure(const QUrl &url)
{
    // A file: address is reported like a reveal, with its native path.
    if (url.isLocalFile())
        return RevealFailure(url.toLocalFile());
    if (url.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) == 0)
        return {Localisation::Msg_OpenMailFailed(), url.path()};
    return {Localisation::Msg_OpenWebFailed(), url.toString()};
}

OpenFailure RevealFailure(const QString &path)
{
    return {Localisation::Msg_RevealFailed(), QDir::toNativeSeparators(path)};
}

void OpenAddress(const QUrl &url)
{
    platform::desktop().openUrl(url, [failure = OpenAddressFailure(url)] { tell(failure); });
}

void RevealFile(const QString &path)
{
    platform::desktop().revealFile(path, [failure = RevealFailure(path)] { tell(failure); });
}

} // namespace Fncts

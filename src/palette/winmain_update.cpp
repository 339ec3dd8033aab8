// The update check's HTTP client: the GET of the version file and the hand-over of what arrives
// to the evaluation, which runs from the timer once the user interface is free.
#include "palette/winmain.h"

#include "palette/update_request.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_update.h"
#include "shared/localisation.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr int HandOverPeriodMs = 1;
constexpr int RetryPeriodMs = 1000;
qint64 code(platform::WebError error) { return static_cast<qint64>(error); }

} // namespace

void WinMain::GetVersionFile()
{
    if (!UpdateRequest::isAllowedAddress(VersionFileUrl)) {
        // Never fetched over plain http from another machine: reported like any failed exchange.
        SocketVerMaJ_Error(code(platform::WebError::ProtocolUnknownError));
        return;
    }
    SocketVerMaJ->get(UpdateRequest::make(VersionFileUrl, UpdateExchangeTimeoutMs));
}

void WinMain::SocketVerMaJ_Finished(const platform::WebReply &reply)
{
    if (reply.timedOut) {
        SocketVerMaJ_Error(code(platform::WebError::TimeoutError));
        return;
    }
    if (!UpdateRequest::isPage(reply.httpStatus, reply.error)) {
        SocketVerMaJ_Error(code(reply.error));
        return;
    }
    // A small reply may arrive whole before the size watch sees it: its length is checked here.
    if (reply.content.size() > UpdateRequest::MaxReplyBytes) {
        SocketVerMaJ_Error(code(platform::WebError::OperationCanceledError));
        return;
    }
    SocketVerMaJ_PageReceived(reply.url, reply.httpStatus, reply.content);
}

void WinMain::SocketVerMaJ_PageReceived(const QString &url, int, const QByteArray &content)
{
    // The status is not looked at: the evaluation judges the page by its content.
    Fncts::TexteVerMaJ = UpdateRequest::receivedText(url, content);
    TimerVerMaJ->setSingleShot(true);
    TimerVerMaJ->start();
}

void WinMain::SocketVerMaJ_Error(qint64 errorCode)
{
    Fncts::TexteVerMaJ = UpdateRequest::errorText(errorCode);
    TimerVerMaJ->setSingleShot(true);
    TimerVerMaJ->start();
}

void WinMain::TimerVerMaJ_Action()
{
    const bool again = Fncts::VrfVerMaJ(QCoreApplication::applicationVersion(), Localisation::Txt_Ver_a_jour(),
                                        Localisation::Txt_Ver_Nouv(), Localisation::Txt_Ver_MaJ_impo(),
                                        Localisation::Btn_Ok(), Localisation::Btn_Historic(), Localisation::Btn_SiteWeb(),
                                        Localisation::Btn_Fermer());
    if (again) {
        // The user interface is busy: look again a second from now, until it is free.
        if (TimerVerMaJ->interval() != RetryPeriodMs)
            TimerVerMaJ->setInterval(RetryPeriodMs);
        TimerVerMaJ->setSingleShot(true);
        TimerVerMaJ->start();
    } else if (TimerVerMaJ->interval() != HandOverPeriodMs) {
        TimerVerMaJ->setInterval(HandOverPeriodMs);
        TimerVerMaJ->stop();
    }
}

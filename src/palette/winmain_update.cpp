// The update check's HTTP client: the GET of the version file and the hand-over of what arrives
// to the evaluation, which runs from the timer once the user interface is free.
#include "palette/winmain.h"

#include "palette/update_request.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_update.h"
#include "shared/localisation.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTimer>

namespace {

constexpr int HandOverPeriodMs = 1;
constexpr int RetryPeriodMs = 1000;
// Set on a reply that its deadline ended.
constexpr char TimedOutProperty[] = "vantrelTimedOut";

} // namespace

void WinMain::GetVersionFile()
{
    if (!UpdateRequest::isAllowedAddress(VersionFileUrl)) {
        // Never fetched over plain http from another machine: reported like any failed exchange.
        SocketVerMaJ_Error(QNetworkReply::ProtocolUnknownError);
        return;
    }
    QNetworkReply *reply = SocketVerMaJ->get(UpdateRequest::make(VersionFileUrl));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > UpdateRequest::MaxReplyBytes)
            reply->abort();
    });
    // The request's own time-out counts only silence: a server that sends a byte now and then
    // would hold the check for ever. The whole exchange has its deadline.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply] {
        reply->setProperty(TimedOutProperty, true);
        reply->abort();
    });
    deadline->start(UpdateExchangeTimeoutMs);
}

void WinMain::SocketVerMaJ_Finished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply->property(TimedOutProperty).toBool()) {
        SocketVerMaJ_Error(QNetworkReply::TimeoutError);
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!UpdateRequest::isPage(status, reply->error())) {
        SocketVerMaJ_Error(reply->error());
        return;
    }
    // A small reply may arrive whole before the size watch sees it: its length is checked here.
    const QByteArray content = reply->read(UpdateRequest::MaxReplyBytes + 1);
    if (content.size() > UpdateRequest::MaxReplyBytes) {
        SocketVerMaJ_Error(QNetworkReply::OperationCanceledError);
        return;
    }
    SocketVerMaJ_PageReceived(reply->url().toString(), status.toInt(), content);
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

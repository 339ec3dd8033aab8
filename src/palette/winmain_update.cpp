// The update check's HTTP client: the GET of the version file and the hand-over of its reply.
#include "palette/winmain.h"

#include "shared/fncts_flags.h"
#include "shared/fncts_update.h"
#include "shared/localisation.h"

#include <QCoreApplication>
#include <QNetworkRequest>

void WinMain::GetVersionFile()
{
    QNetworkRequest request(VersionFileUrl);
    SocketVerMaJ->get(request);
}

void WinMain::SocketVerMaJ_PageReceived(const QString &url, int, const QByteArray &content)
{
    Fncts::TexteVerMaJ = url + QLatin1Char('\r') + QString::fromUtf8(content);
    TimerVerMaJ->setSingleShot(true);
    TimerVerMaJ->start();
}

void WinMain::SocketVerMaJ_Error(qint64 errorCode)
{
    Fncts::TexteVerMaJ = QString::number(errorCode);
    TimerVerMaJ->setSingleShot(true);
    TimerVerMaJ->start();
}

void WinMain::TimerVerMaJ_Action()
{
    const bool again = Fncts::VrfVerMaJ(QCoreApplication::applicationVersion(), Localisation::Txt_Ver_a_jour(),
                                        Localisation::Txt_Ver_Nouv(), Localisation::Txt_Ver_MaJ_impo(),
                                        Localisation::Btn_Ok(), Localisation::Btn_Historic(),
                                        Localisation::Btn_SiteWeb(), Localisation::Btn_Fermer());
    if (again) {
        // The user interface is busy: look again every second until it is free.
        TimerVerMaJ->setInterval(1000);
        TimerVerMaJ->setSingleShot(true);
        TimerVerMaJ->start();
    } else {
        TimerVerMaJ->stop();
        TimerVerMaJ->setInterval(1);
    }
}

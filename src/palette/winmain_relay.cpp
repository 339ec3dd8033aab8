// The relay timer, through which a capture and a rotation hand their work back to the main thread.
#include "palette/winmain.h"

#include "app/app_state.h"
#include "platform/services.h"
#include "shared/fncts_flags.h"

#include <QProgressBar>

void WinMain::TimerAct_Action()
{
    const QString word = app().ThrPt1;
    if (word == QStringLiteral("PivotImg-Encours")) {
        app().turnProgress(Fncts::FnctsPivImgNbre.load());
    } else if (word == QStringLiteral("PivotImg-Fin")) {
        app().PivotImgB();
    } else if (word == QStringLiteral("FinCdeShellSCapt")) {
        app().CmdShellCaptEcrB();
    } else {
        platform::dialogs().plainMessage(QStringLiteral("Please contact the authors.\nTimerAct\nApp.ThrPt1 = '") + word
                                         + QLatin1Char('\''));
    }
}

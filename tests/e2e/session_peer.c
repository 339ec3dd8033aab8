/* Another program in the tests' session, for the end-to-end tests: it joins the session manager
 * of SESSION_MANAGER and answers its save requests. At a logout that lets it talk to the user, it
 * asks for leave only once it gets SIGUSR1 (its user comes to it later than to the others), and
 * once it has leave it keeps its data: the end of the session is cancelled, as a program whose
 * user chose not to quit does. What happens is printed, one word a line (registered, save,
 * interact, cancelled, die).
 *   session_peer */
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

static volatile sig_atomic_t userCame;
static int waitingForUser;

static void say(const char *word)
{
    printf("%s\n", word);
    fflush(stdout);
}

static void onUser(int signalNumber)
{
    (void)signalNumber;
    userCame = 1;
}

static void interact(SmcConn conn, SmPointer data)
{
    (void)data;
    say("interact");
    SmcInteractDone(conn, True);
    SmcSaveYourselfDone(conn, True);
}

static void saveYourself(SmcConn conn, SmPointer data, int saveType, Bool shutdown, int interactStyle, Bool fast)
{
    (void)data, (void)saveType, (void)fast;
    say("save");
    if (shutdown && interactStyle == SmInteractStyleAny) {
        waitingForUser = 1;
        return;
    }
    SmcSaveYourselfDone(conn, True);
}

static void die(SmcConn conn, SmPointer data)
{
    (void)data;
    say("die");
    SmcCloseConnection(conn, 0, NULL);
    exit(0);
}

static void saveComplete(SmcConn conn, SmPointer data) { (void)conn, (void)data; }

static void shutdownCancelled(SmcConn conn, SmPointer data)
{
    (void)conn, (void)data;
    waitingForUser = 0;
    say("cancelled");
}

int main(void)
{
    signal(SIGUSR1, onUser);
    SmcCallbacks callbacks = {0};
    callbacks.save_yourself.callback = saveYourself;
    callbacks.die.callback = die;
    callbacks.save_complete.callback = saveComplete;
    callbacks.shutdown_cancelled.callback = shutdownCancelled;
    char error[256];
    char *id = NULL;
    SmcConn conn =
        SmcOpenConnection(NULL, NULL, SmProtoMajor, SmProtoMinor,
                          SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask,
                          &callbacks, NULL, &id, sizeof error, error);
    if (!conn) {
        fprintf(stderr, "SmcOpenConnection: %s\n", error);
        return 1;
    }
    free(id);
    say("registered");
    IceConn connection = SmcGetIceConnection(conn);
    for (;;) {
        struct pollfd fd = {IceConnectionNumber(connection), POLLIN, 0};
        const int ready = poll(&fd, 1, 100);
        if (userCame && waitingForUser) {
            userCame = 0;
            waitingForUser = 0;
            SmcInteractRequest(conn, SmDialogNormal, interact, NULL);
        }
        if (ready > 0 && IceProcessMessages(connection, NULL, NULL) == IceProcessMessagesIOError)
            return 0;
    }
}

/* A session manager for one client, for the end-to-end tests: it prints the SESSION_MANAGER
 * address, takes one client, and on SIGUSR1 ends the session the way a logout does: a save
 * request with shutdown, which lets the client talk to the user ("ask", "hold") or not
 * ("noask"), then the end of the client unless it cancelled, after which a later SIGUSR1 tries
 * again. With "hold" the leave to talk is asked for but held, as a manager does while another
 * client's dialog has the user; SIGALRM then sends Die at once. On SIGUSR2 it takes a
 * checkpoint: a save request without shutdown, after which the session goes on; on SIGHUP
 * likewise, never letting the client talk to the user. What happens is printed, one word a
 * line (registered, interact, interact-done, interact-cancel, unsuccessful, cancelled, saved,
 * checkpoint-saved, die, closed), the client's restart and clone commands as "restart: ARG..."
 * and "clone: ARG...", and the id a client comes back with as "previous-id: ID".
 *   session_manager ask|noask|hold */
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static SmsConn client;
static int mayAsk;
static int holdGrant;
static volatile sig_atomic_t dieAsked;
static int cancelled;
static volatile sig_atomic_t logoutAsked;
static volatile sig_atomic_t checkpointsAsked;
static volatile sig_atomic_t quietCheckpointsAsked;
static int checkpointRunning;
static int logoutSent;

static void say(const char *word)
{
    printf("%s\n", word);
    fflush(stdout);
}

static Bool anyHost(char *hostname)
{
    (void)hostname;
    return True;
}

/* A client that comes back under its earlier id (a restart of the session) keeps it. */
static Status registerClient(SmsConn conn, SmPointer data, char *previousId)
{
    (void)data;
    if (previousId) {
        printf("previous-id: %s\n", previousId);
        SmsRegisterClientReply(conn, previousId);
    } else {
        SmsRegisterClientReply(conn, SmsGenerateClientID(conn));
    }
    free(previousId);
    say("registered");
    return 1;
}

static void interactRequest(SmsConn conn, SmPointer data, int dialogType)
{
    (void)data;
    (void)dialogType;
    say("interact");
    if (!holdGrant)
        SmsInteract(conn);
}

static void interactDone(SmsConn conn, SmPointer data, Bool cancelShutdown)
{
    (void)conn;
    (void)data;
    say(cancelShutdown ? "interact-cancel" : "interact-done");
    if (cancelShutdown)
        cancelled = 1;
}

static void saveYourselfRequest(SmsConn conn, SmPointer data, int saveType, Bool shutdown, int interactStyle, Bool fast,
                                Bool global)
{
    (void)data, (void)saveType, (void)shutdown, (void)interactStyle, (void)fast, (void)global;
    (void)conn;
}

static void phase2Request(SmsConn conn, SmPointer data)
{
    (void)data;
    SmsSaveYourselfPhase2(conn);
}

static void saveYourselfDone(SmsConn conn, SmPointer data, Bool success)
{
    (void)data;
    if (!success)
        say("unsuccessful");
    if (checkpointRunning) {
        checkpointRunning = 0;
        say("checkpoint-saved");
        SmsSaveComplete(conn);
        return;
    }
    if (cancelled) {
        say("cancelled");
        SmsShutdownCancelled(conn);
        cancelled = 0;
        logoutSent = 0;
    } else {
        say("saved");
        SmsDie(conn);
    }
}

static void closeConnection(SmsConn conn, SmPointer data, int count, char **reasons)
{
    (void)data;
    SmFreeReasons(count, reasons);
    SmsCleanUp(conn);
    say("closed");
    exit(0);
}

static void setProperties(SmsConn conn, SmPointer data, int count, SmProp **props)
{
    (void)conn;
    (void)data;
    for (int i = 0; i < count; ++i) {
        const char *shown = strcmp(props[i]->name, SmRestartCommand) == 0 ? "restart"
                            : strcmp(props[i]->name, SmCloneCommand) == 0 ? "clone"
                                                                          : NULL;
        if (shown) {
            printf("%s:", shown);
            for (int v = 0; v < props[i]->num_vals; ++v)
                printf(" %.*s", props[i]->vals[v].length, (const char *)props[i]->vals[v].value);
            printf("\n");
            fflush(stdout);
        }
    }
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    free(props);
}

static void deleteProperties(SmsConn conn, SmPointer data, int count, char **names)
{
    (void)conn;
    (void)data;
    for (int i = 0; i < count; ++i)
        free(names[i]);
    free(names);
}

static void getProperties(SmsConn conn, SmPointer data)
{
    (void)data;
    SmsReturnProperties(conn, 0, NULL);
}

static Status newClient(SmsConn conn, SmPointer data, unsigned long *mask, SmsCallbacks *callbacks, char **failure)
{
    (void)data;
    (void)failure;
    client = conn;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
            | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
            | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
            | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = phase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

static void onLogout(int signalNumber)
{
    (void)signalNumber;
    logoutAsked = 1;
}

static void onDie(int signalNumber)
{
    (void)signalNumber;
    dieAsked = 1;
}

static void onCheckpoint(int signalNumber)
{
    if (signalNumber == SIGHUP)
        ++quietCheckpointsAsked;
    else
        ++checkpointsAsked;
}

int main(int argc, char **argv)
{
    if (argc != 2 || (strcmp(argv[1], "ask") != 0 && strcmp(argv[1], "noask") != 0 && strcmp(argv[1], "hold") != 0)) {
        fprintf(stderr, "usage: session_manager ask|noask|hold\n");
        return 2;
    }
    holdGrant = strcmp(argv[1], "hold") == 0;
    mayAsk = strcmp(argv[1], "ask") == 0 || holdGrant;
    signal(SIGALRM, onDie);
    signal(SIGUSR1, onLogout);
    signal(SIGUSR2, onCheckpoint);
    signal(SIGHUP, onCheckpoint);

    char error[256];
    if (!SmsInitialize("vantrel-test", "1.0", newClient, NULL, anyHost, sizeof error, error)) {
        fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj *listeners = NULL;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error) || count == 0) {
        fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], anyHost);
    char *address = IceComposeNetworkIdList(count, listeners);
    printf("SESSION_MANAGER=%s\n", address);
    fflush(stdout);

    IceConn connection = NULL;
    int checkpointsSent = 0;
    int quietCheckpointsSent = 0;
    for (;;) {
        struct pollfd fds[16];
        int n = 0;
        for (int i = 0; i < count && n < 15; ++i) {
            fds[n].fd = IceGetListenConnectionNumber(listeners[i]);
            fds[n].events = POLLIN;
            ++n;
        }
        int clientAt = -1;
        if (connection) {
            clientAt = n;
            fds[n].fd = IceConnectionNumber(connection);
            fds[n].events = POLLIN;
            ++n;
        }
        const int ready = poll(fds, (nfds_t)n, 100);
        if (checkpointsAsked > checkpointsSent && client && !checkpointRunning && !logoutSent) {
            ++checkpointsSent;
            checkpointRunning = 1;
            SmsSaveYourself(client, SmSaveBoth, False, mayAsk ? SmInteractStyleAny : SmInteractStyleNone, False);
        }
        if (quietCheckpointsAsked > quietCheckpointsSent && client && !checkpointRunning && !logoutSent) {
            ++quietCheckpointsSent;
            checkpointRunning = 1;
            SmsSaveYourself(client, SmSaveBoth, False, SmInteractStyleNone, False);
        }
        if (logoutAsked && client && !logoutSent && !checkpointRunning) {
            logoutAsked = 0;
            logoutSent = 1;
            SmsSaveYourself(client, SmSaveBoth, True, mayAsk ? SmInteractStyleAny : SmInteractStyleNone, False);
        }
        if (dieAsked && client) {
            dieAsked = 0;
            say("die");
            SmsDie(client);
        }
        if (ready <= 0)
            continue;
        for (int i = 0; i < count && i < 15; ++i) {
            if (!(fds[i].revents & POLLIN) || connection)
                continue;
            IceAcceptStatus status;
            connection = IceAcceptConnection(listeners[i], &status);
            if (!connection)
                continue;
            IceConnectStatus state;
            while ((state = IceConnectionStatus(connection)) == IceConnectPending)
                IceProcessMessages(connection, NULL, NULL);
            if (state != IceConnectAccepted) {
                fprintf(stderr, "the client's connection was refused\n");
                IceCloseConnection(connection);
                connection = NULL;
            }
        }
        if (clientAt >= 0 && (fds[clientAt].revents & (POLLIN | POLLHUP))) {
            if (IceProcessMessages(connection, NULL, NULL) == IceProcessMessagesIOError) {
                say("closed");
                return 0;
            }
        }
    }
}

/* A session manager for the end-to-end tests: it prints the SESSION_MANAGER address, takes its
 * clients (a few), and on SIGUSR1 ends the session the way a logout does: a save request with
 * shutdown to every client, which lets them talk to the user ("ask", "hold") or not ("noask"),
 * then the end of every client once all have saved, unless one cancelled, after which a later
 * SIGUSR1 tries again. Leave to talk goes to one client at a time, in the order they ask for it;
 * a client that keeps its data (a cancel) calls the end off for every client once it has saved,
 * as a desktop's logout does. With "hold" the leave to talk is asked for but held, as a manager
 * does while another client's dialog has the user; SIGALRM then sends Die at once. On SIGUSR2 it
 * takes a checkpoint: a save request without shutdown, after which the session goes on; on
 * SIGHUP likewise, never letting the clients talk to the user. On SIGVTALRM it ends the session at
 * once, whatever is under way: a save request with shutdown that lets nobody be asked, then the
 * end of every client once all have saved, as a manager that is itself told to end does. What
 * happens is printed, one word a line (registered, interact, interact-done, interact-cancel,
 * unsuccessful, cancelled, saved, checkpoint-saved, die, closed), the clients' restart and clone
 * commands as "restart: ARG..." and "clone: ARG...", and the id a client comes back with as
 * "previous-id: ID"; "closed" when the last client has gone.
 *   session_manager ask|noask|hold */
#include "ice_socket_files.h"

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_CLIENTS 4

struct client {
    IceConn connection;
    SmsConn conn; /* once the client has made itself known */
    int saving;   /* a save request is not yet answered */
    int asking;   /* waits for leave to talk */
};
static struct client clients[MAX_CLIENTS];
static int clientCount;
static int mayAsk;
static int holdGrant;
static volatile sig_atomic_t dieAsked;
static int cancelled;
static volatile sig_atomic_t logoutAsked;
static volatile sig_atomic_t endAsked;
static volatile sig_atomic_t checkpointsAsked;
static volatile sig_atomic_t quietCheckpointsAsked;
static int checkpointRunning;
static int logoutSent;
static SmsConn interacting; /* the client that has leave to talk */

static void say(const char *word)
{
    printf("%s\n", word);
    fflush(stdout);
}

static struct client *clientOf(SmsConn conn)
{
    for (int i = 0; i < clientCount; ++i)
        if (clients[i].conn == conn)
            return &clients[i];
    return NULL;
}

static int stillSaving(void)
{
    for (int i = 0; i < clientCount; ++i)
        if (clients[i].conn && clients[i].saving)
            return 1;
    return 0;
}

/* Leave to talk goes to the client that asked first, once nobody else has it. */
static void grantNext(void)
{
    if (holdGrant || interacting || cancelled)
        return;
    for (int i = 0; i < clientCount; ++i) {
        if (clients[i].conn && clients[i].asking) {
            clients[i].asking = 0;
            interacting = clients[i].conn;
            SmsInteract(interacting);
            return;
        }
    }
}

static void saveEveryClient(Bool shutdown, int interactStyle, Bool fast)
{
    for (int i = 0; i < clientCount; ++i) {
        if (!clients[i].conn)
            continue;
        /* A request for leave still waiting stays in the queue, as a desktop's manager keeps it. */
        clients[i].saving = 1;
        SmsSaveYourself(clients[i].conn, SmSaveBoth, shutdown, interactStyle, fast);
    }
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
    struct client *c = clientOf(conn);
    if (c)
        c->asking = 1;
    grantNext();
}

static void interactDone(SmsConn conn, SmPointer data, Bool cancelShutdown)
{
    (void)data;
    say(cancelShutdown ? "interact-cancel" : "interact-done");
    if (interacting == conn)
        interacting = NULL;
    if (cancelShutdown)
        cancelled = 1;
    grantNext();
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
    struct client *c = clientOf(conn);
    if (c)
        c->saving = 0;
    if (checkpointRunning) {
        if (stillSaving())
            return;
        checkpointRunning = 0;
        say("checkpoint-saved");
        for (int i = 0; i < clientCount; ++i)
            if (clients[i].conn)
                SmsSaveComplete(clients[i].conn);
        return;
    }
    /* A client that kept its data calls the end off for all, once it has saved. */
    if (cancelled) {
        say("cancelled");
        for (int i = 0; i < clientCount; ++i) {
            if (clients[i].conn) {
                clients[i].saving = 0;
                clients[i].asking = 0;
                SmsShutdownCancelled(clients[i].conn);
            }
        }
        interacting = NULL;
        cancelled = 0;
        logoutSent = 0;
        return;
    }
    if (stillSaving())
        return;
    say("saved");
    for (int i = 0; i < clientCount; ++i)
        if (clients[i].conn)
            SmsDie(clients[i].conn);
}

static void closeConnection(SmsConn conn, SmPointer data, int count, char **reasons)
{
    (void)data;
    SmFreeReasons(count, reasons);
    struct client *c = clientOf(conn);
    if (c)
        c->conn = NULL;
    if (interacting == conn)
        interacting = NULL;
    SmsCleanUp(conn);
    for (int i = 0; i < clientCount; ++i)
        if (clients[i].conn)
            return;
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
    IceConn connection = SmsGetIceConnection(conn);
    for (int i = 0; i < clientCount; ++i)
        if (clients[i].connection == connection)
            clients[i].conn = conn;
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

static void onEnd(int signalNumber)
{
    (void)signalNumber;
    endAsked = 1;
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

static int anyClient(void)
{
    for (int i = 0; i < clientCount; ++i)
        if (clients[i].conn)
            return 1;
    return 0;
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
    signal(SIGVTALRM, onEnd);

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
    removeIceSocketFilesAtEnd(count, listeners);
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], anyHost);
    char *address = IceComposeNetworkIdList(count, listeners);
    printf("SESSION_MANAGER=%s\n", address);
    fflush(stdout);

    int checkpointsSent = 0;
    int quietCheckpointsSent = 0;
    if (count > 8)
        count = 8;
    for (;;) {
        struct pollfd fds[8 + MAX_CLIENTS];
        int n = 0;
        for (int i = 0; i < count; ++i) {
            fds[n].fd = IceGetListenConnectionNumber(listeners[i]);
            fds[n].events = POLLIN;
            ++n;
        }
        for (int i = 0; i < clientCount; ++i) {
            fds[n].fd = clients[i].connection ? IceConnectionNumber(clients[i].connection) : -1;
            fds[n].events = POLLIN;
            ++n;
        }
        const int ready = poll(fds, (nfds_t)n, 100);
        const int anyone = anyClient();
        if (checkpointsAsked > checkpointsSent && anyone && !checkpointRunning && !logoutSent) {
            ++checkpointsSent;
            checkpointRunning = 1;
            saveEveryClient(False, mayAsk ? SmInteractStyleAny : SmInteractStyleNone, False);
        }
        if (quietCheckpointsAsked > quietCheckpointsSent && anyone && !checkpointRunning && !logoutSent) {
            ++quietCheckpointsSent;
            checkpointRunning = 1;
            saveEveryClient(False, SmInteractStyleNone, False);
        }
        if (logoutAsked && anyone && !logoutSent && !checkpointRunning) {
            logoutAsked = 0;
            logoutSent = 1;
            saveEveryClient(True, mayAsk ? SmInteractStyleAny : SmInteractStyleNone, False);
        }
        /* Told to end itself: nobody is asked any more, whatever the clients are doing. */
        if (endAsked && anyone) {
            endAsked = 0;
            logoutSent = 1;
            checkpointRunning = 0;
            cancelled = 0;
            saveEveryClient(True, SmInteractStyleNone, True);
        }
        if (dieAsked && anyone) {
            dieAsked = 0;
            say("die");
            for (int i = 0; i < clientCount; ++i)
                if (clients[i].conn)
                    SmsDie(clients[i].conn);
        }
        if (ready <= 0)
            continue;
        for (int i = 0; i < count; ++i) {
            if (!(fds[i].revents & POLLIN) || clientCount == MAX_CLIENTS)
                continue;
            IceAcceptStatus status;
            IceConn connection = IceAcceptConnection(listeners[i], &status);
            if (!connection)
                continue;
            clients[clientCount].connection = connection;
            clients[clientCount].conn = NULL;
            ++clientCount;
            IceConnectStatus state;
            while ((state = IceConnectionStatus(connection)) == IceConnectPending)
                IceProcessMessages(connection, NULL, NULL);
            if (state != IceConnectAccepted) {
                fprintf(stderr, "the client's connection was refused\n");
                IceCloseConnection(connection);
                --clientCount;
            }
        }
        for (int i = 0; i < clientCount; ++i) {
            const int at = count + i;
            if (at >= n || !clients[i].connection || !(fds[at].revents & (POLLIN | POLLHUP)))
                continue;
            if (IceProcessMessages(clients[i].connection, NULL, NULL) == IceProcessMessagesIOError) {
                clients[i].connection = NULL;
                if (interacting == clients[i].conn)
                    interacting = NULL;
                clients[i].conn = NULL;
                if (!anyClient()) {
                    say("closed");
                    return 0;
                }
            }
        }
    }
}

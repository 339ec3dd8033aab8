/* A session manager for the end-to-end tests that need the session's events in an order of
 * their own (a Die long after the save, a grant when the test says): driven line by line from a
 * FIFO, it prints the SESSION_MANAGER address, takes up to four clients (numbered from 0 in the
 * order they make themselves known) and sends what it is told:
 *   save N SHUTDOWN(0|1) none|errors|any FAST(0|1)   interact N   die N   cancel N   complete N
 * (N a client's number, or "all"). Everything the clients send is printed one line each, with
 * the client's number, and so is every protocol error either side reports (ice-error, sm-error).
 * It ends once its last client has gone.
 *   scripted_session_manager FIFO */
#include "ice_socket_files.h"

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Bounds both the client table and the client part of the poll set; once four clients are taken,
   further connections are no longer accepted. */
#define MAX_CLIENTS 4

/* A slot gets its ICE connection when accepted and its SM connection when newClient runs for it;
   both go back to NULL when the client leaves. Slots are never reused, so a client's number stays
   the same for the whole run. */
static struct {
    IceConn ice;
    SmsConn sms;
} clients[MAX_CLIENTS];
static int clientCount;

/* Matches by the SM connection pointer; an unknown connection gives -1, which is then printed as
   the number. */
static int numberOf(SmsConn conn)
{
    for (int i = 0; i < clientCount; ++i)
        if (clients[i].sms == conn)
            return i;
    return -1;
}

static void say(SmsConn conn, const char *what)
{
    printf("%d %s\n", numberOf(conn), what);
    fflush(stdout);
}

/* Host-based check that lets every host in; it is used both by SmsInitialize and by each listener. */
static Bool anyHost(char *hostname)
{
    (void)hostname;
    return True;
}

/* Gives a returning client back its previous id, otherwise a freshly generated one; the previous
   id string is freed once the reply is sent. Returning 1 accepts the registration. */
static Status registerClient(SmsConn conn, SmPointer data, char *previousId)
{
    (void)data;
    SmsRegisterClientReply(conn, previousId ? previousId : SmsGenerateClientID(conn));
    free(previousId);
    say(conn, "registered");
    return 1;
}

static void interactRequest(SmsConn conn, SmPointer data, int dialogType)
{
    (void)data;
    say(conn, dialogType == SmDialogError ? "interact-request error" : "interact-request normal");
}

static void interactDone(SmsConn conn, SmPointer data, Bool cancel)
{
    (void)data;
    say(conn, cancel ? "interact-done cancel" : "interact-done");
}

static void saveRequest(SmsConn conn, SmPointer data, int t, Bool s, int i, Bool f, Bool g)
{
    (void)data, (void)t, (void)s, (void)i, (void)f, (void)g;
    say(conn, "save-yourself-request");
}

static void phase2Request(SmsConn conn, SmPointer data)
{
    (void)data;
    say(conn, "phase2-request");
}

static void saveDone(SmsConn conn, SmPointer data, Bool success)
{
    (void)data;
    say(conn, success ? "save-done" : "save-done unsuccessful");
}

/* Once every client has gone the manager ends too, as the session has. */
static void endWhenNobodyLeft(void)
{
    for (int i = 0; i < clientCount; ++i)
        if (clients[i].ice)
            return;
    printf("- closed\n");
    fflush(stdout);
    exit(0);
}

static void closeConnection(SmsConn conn, SmPointer data, int count, char **reasons)
{
    (void)data;
    SmFreeReasons(count, reasons);
    say(conn, "close");
    /* The number is looked up before SmsCleanUp, while the slot still holds this connection. */
    const int n = numberOf(conn);
    SmsCleanUp(conn);
    if (n >= 0) {
        clients[n].sms = NULL;
        /* Without shutdown negotiation the ICE connection closes at once, with nothing more
           exchanged with the client. */
        IceSetShutdownNegotiation(clients[n].ice, False);
        IceCloseConnection(clients[n].ice);
        clients[n].ice = NULL;
    }
    endWhenNobodyLeft();
}

/* Properties are not kept: each one, and the array holding them, is freed as soon as it arrives. */
static void setProperties(SmsConn conn, SmPointer data, int count, SmProp **props)
{
    (void)conn, (void)data;
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    free(props);
}

static void deleteProperties(SmsConn conn, SmPointer data, int count, char **names)
{
    (void)conn, (void)data;
    for (int i = 0; i < count; ++i)
        free(names[i]);
    free(names);
}

/* Every properties request is answered with an empty list. */
static void getProperties(SmsConn conn, SmPointer data)
{
    (void)data;
    SmsReturnProperties(conn, 0, NULL);
}

/* The SM connection is tied to the slot whose ICE connection carries it, so the client's number is
   the slot given at accept. */
static Status newClient(SmsConn conn, SmPointer data, unsigned long *mask, SmsCallbacks *callbacks, char **failure)
{
    (void)data, (void)failure;
    IceConn ice = SmsGetIceConnection(conn);
    for (int i = 0; i < clientCount; ++i)
        if (clients[i].ice == ice)
            clients[i].sms = conn;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
            | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
            | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
            | SmsGetPropertiesProcMask;
    /* Zeroing first leaves every callback not set below, and its manager data, empty. */
    memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveRequest;
    callbacks->save_yourself_phase2_request.callback = phase2Request;
    callbacks->save_yourself_done.callback = saveDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

/* Turns the ICE error classes shared by both error handlers into the names that are printed; any
   other class is printed as "other". */
static const char *errorClass(int c)
{
    switch (c) {
    case IceBadMinor: return "BadMinor";
    case IceBadState: return "BadState";
    case IceBadLength: return "BadLength";
    case IceBadValue: return "BadValue";
    }
    return "other";
}

static void smError(SmsConn conn, Bool swap, int minor, unsigned long seq, int cls, int severity, SmPointer values)
{
    (void)swap, (void)seq, (void)severity, (void)values;
    printf("%d sm-error %s minor=%d\n", numberOf(conn), errorClass(cls), minor);
    fflush(stdout);
}

/* ICE errors are printed with "-", since no client number is looked up for an ICE connection. */
static void iceError(IceConn ice, Bool swap, int opcode, unsigned long seq, int cls, int severity, IcePointer values)
{
    (void)ice, (void)swap, (void)seq, (void)severity, (void)values;
    printf("- ice-error %s opcode=%d\n", errorClass(cls), opcode);
    fflush(stdout);
}

/* A client gone is printed as such. */
static void iceIoError(IceConn ice) { (void)ice; }

static void send(const char *line)
{
    /* Missing fields keep their defaults: no shutdown, style none, not fast. For example, "save 1
       1 any 0" sends client 1 a SaveYourself with shutdown set, any interaction allowed and not
       fast, while "die all" goes to every client still connected. */
    char verb[16] = "", who[8] = "", style[8] = "none";
    int shutdown = 0, fast = 0;
    /* Lines with fewer than a verb and a target are ignored. */
    if (sscanf(line, "%15s %7s %d %7s %d", verb, who, &shutdown, style, &fast) < 2)
        return;
    const int interact = strcmp(style, "any") == 0      ? SmInteractStyleAny
                         : strcmp(style, "errors") == 0 ? SmInteractStyleErrors
                                                        : SmInteractStyleNone;
    for (int i = 0; i < clientCount; ++i) {
        /* Clients whose SM connection is not open, or already gone, are skipped. */
        if (!clients[i].sms || (strcmp(who, "all") != 0 && atoi(who) != i))
            continue;
        SmsConn c = clients[i].sms;
        if (strcmp(verb, "save") == 0)
            SmsSaveYourself(c, SmSaveBoth, shutdown, interact, fast);
        else if (strcmp(verb, "interact") == 0)
            SmsInteract(c);
        else if (strcmp(verb, "die") == 0)
            SmsDie(c);
        else if (strcmp(verb, "cancel") == 0)
            SmsShutdownCancelled(c);
        else if (strcmp(verb, "complete") == 0)
            SmsSaveComplete(c);
        else
            continue;
        /* The line already ends in a newline; an unknown verb skips this print. */
        printf("%d sent %s", i, line);
        fflush(stdout);
    }
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: scripted_session_manager FIFO\n");
        return 2;
    }
    /* Writing to a client that has vanished then fails with an error instead of killing the
       manager. */
    signal(SIGPIPE, SIG_IGN);
    /* Opened for writing too, so the open does not wait for a writer and reads never see
       end-of-file when a writer closes. */
    const int commands = open(argv[1], O_RDWR | O_NONBLOCK);
    if (commands < 0) {
        perror(argv[1]);
        return 1;
    }
    char error[256];
    if (!SmsInitialize("vantrel-scripted", "1.0", newClient, NULL, anyHost, sizeof error, error)) {
        fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    SmsSetErrorHandler(smError);
    IceSetErrorHandler(iceError);
    IceSetIOErrorHandler(iceIoError);
    int count = 0;
    IceListenObj *listeners = NULL;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    /* Every listener's socket file is recorded, before the count is limited. */
    removeIceSocketFilesAtEnd(count, listeners);
    /* Keeps the listeners within the eight poll slots set aside for them. */
    if (count > 8)
        count = 8;
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], anyHost);
    printf("SESSION_MANAGER=%s\n", IceComposeNetworkIdList(count, listeners));
    fflush(stdout);
    /* Holds a line that has only partly arrived until its newline comes; at most 511 characters
       plus the terminator. */
    char pending[512];
    size_t used = 0;
    for (;;) {
        struct pollfd fds[1 + 8 + MAX_CLIENTS];
        int n = 0;
        fds[n].fd = commands;
        fds[n++].events = POLLIN;
        for (int i = 0; i < count; ++i) {
            fds[n].fd = IceGetListenConnectionNumber(listeners[i]);
            fds[n++].events = POLLIN;
        }
        for (int i = 0; i < clientCount; ++i) {
            /* A gone client's slot is polled as -1, which poll ignores, so that client i stays at
               index 1 + count + i. */
            fds[n].fd = clients[i].ice ? IceConnectionNumber(clients[i].ice) : -1;
            fds[n++].events = POLLIN;
        }
        /* One-second timeout; a timeout or a failed poll just starts the next round. */
        if (poll(fds, (nfds_t)n, 1000) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const ssize_t got = read(commands, pending + used, sizeof pending - 1 - used);
            if (got > 0)
                used += (size_t)got;
            pending[used] = '\0';
            char *end;
            while ((end = strchr(pending, '\n')) != NULL) {
                end[0] = '\0';
                char line[512];
                /* The newline is put back so that the "sent" line printed for it ends properly. */
                snprintf(line, sizeof line, "%s\n", pending);
                send(line);
                used -= (size_t)(end + 1 - pending);
                /* Moves the terminator along with the rest, so that strchr still stops at the end
                   of what was read. */
                memmove(pending, end + 1, used + 1);
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!(fds[1 + i].revents & POLLIN) || clientCount == MAX_CLIENTS)
                continue;
            IceAcceptStatus status;
            IceConn ice = IceAcceptConnection(listeners[i], &status);
            if (!ice)
                continue;
            clients[clientCount].ice = ice;
            clients[clientCount].sms = NULL;
            ++clientCount;
            IceConnectStatus state;
            /* The ICE handshake is carried through here, before any other client is served. */
            while ((state = IceConnectionStatus(ice)) == IceConnectPending)
                IceProcessMessages(ice, NULL, NULL);
            /* A refused or failed connection gives its slot back. */
            if (state != IceConnectAccepted) {
                IceCloseConnection(ice);
                --clientCount;
            }
        }
        for (int i = 0; i < clientCount; ++i) {
            const int at = 1 + count + i;
            /* Clients accepted during this round have no poll slot yet and wait for the next
               round; a hang-up is processed too, so that it shows as an I/O error. */
            if (at >= n || !clients[i].ice || !(fds[at].revents & (POLLIN | POLLHUP)))
                continue;
            if (IceProcessMessages(clients[i].ice, NULL, NULL) == IceProcessMessagesIOError) {
                printf("%d gone\n", i);
                fflush(stdout);
                IceSetShutdownNegotiation(clients[i].ice, False);
                IceCloseConnection(clients[i].ice);
                clients[i].ice = NULL;
                clients[i].sms = NULL;
                endWhenNobodyLeft();
            }
        }
    }
}

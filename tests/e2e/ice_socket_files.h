/* For the tests' session managers: libICE leaves the files of its listening sockets
 * (/tmp/.ICE-unix/PID, whatever TMPDIR says) when the process ends. Their paths, read from the
 * listeners' network ids (local/HOST:PATH), are removed at exit and on SIGTERM or SIGINT, the
 * signals by which a test's clean-up ends its manager. */
#ifndef VANTREL_E2E_ICE_SOCKET_FILES_H
#define VANTREL_E2E_ICE_SOCKET_FILES_H

#include <X11/ICE/ICElib.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { ICE_SOCKET_FILES_MAX = 8, ICE_SOCKET_PATH_MAX = 256 };
static char iceSocketFiles[ICE_SOCKET_FILES_MAX][ICE_SOCKET_PATH_MAX];
static volatile sig_atomic_t iceSocketFileCount;

static void removeIceSocketFiles(void)
{
    for (int i = 0; i < iceSocketFileCount; ++i)
        unlink(iceSocketFiles[i]); /* async-signal-safe: also called from the handler below */
}

static void removeIceSocketFilesAndEnd(int signalNumber)
{
    removeIceSocketFiles();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

static void removeIceSocketFilesAtEnd(int count, IceListenObj *listeners)
{
    for (int i = 0; i < count && iceSocketFileCount < ICE_SOCKET_FILES_MAX; ++i) {
        char *id = IceGetListenConnectionString(listeners[i]);
        if (!id)
            continue;
        const char *path = strchr(id, ':');
        /* A local socket's file; an abstract one (@...) or a TCP port has none. */
        if ((strncmp(id, "local/", 6) == 0 || strncmp(id, "unix/", 5) == 0) && path && path[1] == '/'
            && strlen(path + 1) < ICE_SOCKET_PATH_MAX) {
            strcpy(iceSocketFiles[iceSocketFileCount], path + 1);
            ++iceSocketFileCount;
        }
        free(id);
    }
    atexit(removeIceSocketFiles);
    signal(SIGTERM, removeIceSocketFilesAndEnd);
    signal(SIGINT, removeIceSocketFilesAndEnd);
}

#endif

/* Preloaded into the screenshot command for the end-to-end tests: it sends itself a signal, as a
 * logout, `kill` or a Ctrl+C landing at that moment would (to the process, whichever of its threads
 * takes it), at one of two moments:
 *   VANTREL_SIGNAL_MID_WRITE=N      the first time the command writes into its temporary file (a
 *                                   name that begins with ".vt");
 *   VANTREL_SIGNAL_AT_TEMPORARY=N   as soon as the temporary file is made, before the command has
 *                                   written or named it anywhere.
 * A signal that the command does not ignore ends it: the write that follows waits for that end (at
 * most a minute), so that the command is ended mid-write and not after it.
 *   LD_PRELOAD=signal_mid_write.so VANTREL_SIGNAL_MID_WRITE=15 screencapture FILE */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int awaited; /* a signal sent that should end the command */

static int into_temporary(int fd)
{
    char link[64], target[PATH_MAX];
    const int saved = errno;
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    errno = saved;
    if (length <= 0)
        return 0;
    target[length] = '\0';
    const char *name = strrchr(target, '/');
    return name != NULL && strncmp(name + 1, ".vt", 3) == 0;
}

static void send_from(const char *variable)
{
    const char *number = getenv(variable);
    if (number == NULL)
        return;
    const int signal_number = atoi(number);
    struct sigaction now;
    if (sigaction(signal_number, NULL, &now) == 0 && now.sa_handler != SIG_IGN)
        awaited = 1;
    kill(getpid(), signal_number);
}

static void wait_for_the_end(void)
{
    for (int second = 0; awaited && second < 60; ++second)
        sleep(1);
    awaited = 0;
}

/* The command makes its temporary file with openat on its folder's descriptor, O_CREAT and a name
 * that begins with ".vt". */
int openat(int folder, const char *path, int flags, ...)
{
    static int sent;
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    int (*real)(int, const char *, int, ...) = (int (*)(int, const char *, int, ...))dlsym(RTLD_NEXT, "openat");
    const int fd = real(folder, path, flags, mode);
    const char *name = strrchr(path, '/');
    name = name != NULL ? name + 1 : path;
    if (!sent && fd >= 0 && (flags & O_CREAT) && strncmp(name, ".vt", 3) == 0) {
        sent = 1;
        send_from("VANTREL_SIGNAL_AT_TEMPORARY");
    }
    return fd;
}

ssize_t write(int fd, const void *buffer, size_t count)
{
    static int sent;
    ssize_t (*real)(int, const void *, size_t) = (ssize_t(*)(int, const void *, size_t))dlsym(RTLD_NEXT, "write");
    if (!sent && fd > 2 && into_temporary(fd)) {
        sent = 1;
        wait_for_the_end();
        const ssize_t written = real(fd, buffer, count);
        send_from("VANTREL_SIGNAL_MID_WRITE");
        wait_for_the_end();
        return written;
    }
    return real(fd, buffer, count);
}

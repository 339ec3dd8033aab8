/* Preloaded into the screenshot command for the end-to-end tests: the first time the command
 * writes into its temporary file (a name that begins with ".vt"), it sends itself the signal
 * numbered VANTREL_SIGNAL_MID_WRITE, as a logout or a Ctrl+C landing at that moment would.
 *   LD_PRELOAD=signal_mid_write.so VANTREL_SIGNAL_MID_WRITE=15 screencapture FILE */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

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

ssize_t write(int fd, const void *buffer, size_t count)
{
    static int sent;
    ssize_t (*real)(int, const void *, size_t) = (ssize_t(*)(int, const void *, size_t))dlsym(RTLD_NEXT, "write");
    const char *number = getenv("VANTREL_SIGNAL_MID_WRITE");
    if (!sent && number != NULL && fd > 2 && into_temporary(fd)) {
        sent = 1;
        const ssize_t written = real(fd, buffer, count);
        raise(atoi(number));
        return written;
    }
    return real(fd, buffer, count);
}

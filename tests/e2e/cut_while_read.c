/* Preloaded into the program for the end-to-end tests: when the program's picture reader (a
 * descriptor opened without waiting, O_NONBLOCK, as the reader opens every file) starts to read
 * or map the file VANTREL_CUT_FILE (from its first byte), it stops there and lets the test cut
 * the file short, as another program rewriting it would at that moment: it makes the file VANTREL_CUT_SIGNALS/
 * reading.N, waits until the test has made VANTREL_CUT_SIGNALS/cut.N, and goes on. N counts the
 * times from 1. A map is made before the stop (the pages past the new end are then gone), a
 * read after it.
 *   LD_PRELOAD=cut_while_read.so VANTREL_CUT_FILE=... VANTREL_CUT_SIGNALS=... vantrel */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int cuts;

/* The descriptor is the reader's, on the watched file, and at its first byte: `offset` for a
 * map, where it stands for a read (-1). The program's errno is kept as it was. */
static int watched(int fd, off_t offset)
{
    const char *path = getenv("VANTREL_CUT_FILE");
    struct stat open_file, named;
    if (path == NULL || getenv("VANTREL_CUT_SIGNALS") == NULL)
        return 0;
    const int saved = errno;
    const int flags = fcntl(fd, F_GETFL);
    int found = flags >= 0 && (flags & O_NONBLOCK) != 0 && fstat(fd, &open_file) == 0 && S_ISREG(open_file.st_mode)
                && stat(path, &named) == 0 && named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino;
    if (found)
        found = (offset >= 0 ? offset : lseek(fd, 0, SEEK_CUR)) == 0;
    errno = saved;
    return found;
}

/* Says where the reader is and waits (two minutes at most) for the test to have cut the file. */
static void stop_for_the_cut(void)
{
    const char *folder = getenv("VANTREL_CUT_SIGNALS");
    char reading[4096], cut[4096];
    ++cuts;
    snprintf(reading, sizeof reading, "%s/reading.%d", folder, cuts);
    snprintf(cut, sizeof cut, "%s/cut.%d", folder, cuts);
    const int made = open(reading, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (made >= 0)
        close(made);
    const struct timespec pause = {0, 20 * 1000 * 1000};
    for (int i = 0; i < 6000 && access(cut, F_OK) != 0; ++i)
        nanosleep(&pause, NULL);
}

ssize_t read(int fd, void *buffer, size_t count)
{
    ssize_t (*real)(int, void *, size_t) = (ssize_t(*)(int, void *, size_t))dlsym(RTLD_NEXT, "read");
    if (watched(fd, -1))
        stop_for_the_cut();
    return real(fd, buffer, count);
}

ssize_t __read_chk(int fd, void *buffer, size_t count, size_t size)
{
    ssize_t (*real)(int, void *, size_t, size_t) = (ssize_t(*)(int, void *, size_t, size_t))dlsym(RTLD_NEXT, "__read_chk");
    if (watched(fd, -1))
        stop_for_the_cut();
    return real(fd, buffer, count, size);
}

void *mmap(void *address, size_t length, int protection, int flags, int fd, off_t offset)
{
    void *(*real)(void *, size_t, int, int, int, off_t) =
        (void *(*)(void *, size_t, int, int, int, off_t))dlsym(RTLD_NEXT, "mmap");
    void *mapped = real(address, length, protection, flags, fd, offset);
    if (mapped != MAP_FAILED && fd >= 0 && watched(fd, offset))
        stop_for_the_cut();
    return mapped;
}

void *mmap64(void *address, size_t length, int protection, int flags, int fd, off_t offset)
{
    return mmap(address, length, protection, flags, fd, offset);
}

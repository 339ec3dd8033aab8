/* Waits until a temporary file ".vt…" is made in FOLDER, then makes FOLDER/NAME holding TEXT, as
 * another program saving under the same name at that moment would (O_EXCL: only where the name
 * is free). Prints "watching" once it watches, then "made" or why not, and ends.
 *   appear_at_temp FOLDER NAME TEXT */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/inotify.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: appear_at_temp FOLDER NAME TEXT\n");
        return 2;
    }
    const int in = inotify_init1(IN_CLOEXEC);
    if (in < 0 || inotify_add_watch(in, argv[1], IN_CREATE) < 0) {
        perror("inotify");
        return 1;
    }
    printf("watching\n");
    fflush(stdout);
    char buffer[8192] __attribute__((aligned(__alignof__(struct inotify_event))));
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got <= 0)
            return 1;
        for (char *p = buffer; p < buffer + got;) {
            const struct inotify_event *e = (const struct inotify_event *)p;
            if (e->len && strncmp(e->name, ".vt", 3) == 0) {
                const int folder = open(argv[1], O_PATH | O_DIRECTORY);
                const int fd = openat(folder, argv[2], O_WRONLY | O_CREAT | O_EXCL, 0644);
                if (fd < 0) {
                    perror(argv[2]);
                    return 1;
                }
                if (write(fd, argv[3], strlen(argv[3])) < 0)
                    return 1;
                close(fd);
                printf("made %s after %s\n", argv[2], e->name);
                return 0;
            }
            p += sizeof *e + e->len;
        }
    }
}

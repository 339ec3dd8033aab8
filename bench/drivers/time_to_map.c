// Starts a program and tells how long it takes until its first top-level window is mapped, for
// bench/startup.sh. Run on an X server without a window manager, where a program's top-level
// windows are the root window's own children.
//
//   time_to_map TIMEOUT_MS PROGRAM [ARGS...]
//
// Prints the milliseconds from just before the exec to the map, or "0" on a timeout; the
// program is then killed.
#include "x11_process_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long nowNs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: time_to_map TIMEOUT_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const long long timeout = atoll(argv[1]) * 1000000LL;
    Display *display = XOpenDisplay(NULL);
    if (!display)
        return 1;
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const long long start = nowNs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    long long mapped = 0;
    while (!mapped && nowNs() - start < timeout) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && windowPid(display, event.xmap.window) == child) {
                mapped = nowNs();
                break;
            }
        }
        if (!mapped) {
            const struct timespec t = {0, 200000};
            nanosleep(&t, NULL);
        }
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    printf("%lld\n", mapped ? (mapped - start) / 1000000 : 0);
    return mapped ? 0 : 1;
}

// Starts a program and tells how long it takes until its first top-level window is mapped, and
// until the program first draws into one of its windows, for bench/startup.sh. Run on an X
// server without a window manager or compositor, where a program's top-level windows are the
// root window's own children and its drawing reaches the windows themselves.
//
//   time_to_map TIMEOUT_MS PROGRAM [ARGS...]
//
// Prints "MAP_MS PAINT_MS", the milliseconds (to a tenth) from just before the exec to the first
// map and to the first drawing into a mapped window of the program ("0.0" for what did not come
// before the timeout); the program is then killed.
#include "x11_process_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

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

enum { MaxMapped = 64 };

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
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "time_to_map: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const long long start = nowNs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    long long mapped = 0, painted = 0;
    Window mappedWindows[MaxMapped];
    int mappedCount = 0;
    while (!painted && nowNs() - start < timeout) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify) {
                // Watched from its creation, long before the program can draw into it: the
                // program's id is not on the window yet, and is checked at the map.
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(display);
            } else if (event.type == MapNotify && windowPid(display, event.xmap.window) == child) {
                if (!mapped)
                    mapped = nowNs();
                if (mappedCount < MaxMapped)
                    mappedWindows[mappedCount++] = event.xmap.window;
            } else if (event.type == damageEvent + XDamageNotify) {
                const XDamageNotifyEvent *damage = (const XDamageNotifyEvent *)&event;
                for (int i = 0; i < mappedCount && !painted; ++i)
                    if (mappedWindows[i] == damage->drawable)
                        painted = nowNs();
            }
        }
        if (!painted) {
            const struct timespec t = {0, 200000};
            nanosleep(&t, NULL);
        }
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    printf("%.1f %.1f\n", mapped ? (mapped - start) / 1e6 : 0.0, painted ? (painted - start) / 1e6 : 0.0);
    return mapped ? 0 : 1;
}

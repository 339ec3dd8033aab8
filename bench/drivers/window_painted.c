// Waits for a new top-level window of a process and tells when it was mapped and when its
// contents were first drawn, for bench/capture_to_window.sh.
//
//   window_painted PID TIMEOUT_MS
//
// Prints "ready" once it knows the windows that already exist, then "MAP_NS PAINT_NS" (the
// realtime clock, in nanoseconds) for the first new window of PID, or "0 0" on a timeout.
// Without a compositing manager, the area of a window mapped with no background keeps what was
// on the screen until its program draws; drawn means that a patch of the window's left margin
// has turned one flat colour that it was not at the time of the map.
#include "x11_process_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { Patch = 10, MaxWindows = 512 };

static long long nowNs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void pause1ms(void)
{
    const struct timespec t = {0, 1000000};
    nanosleep(&t, NULL);
}

static int clientList(Display *display, Window *out)
{
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = NULL;
    const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, MaxWindows, False, XA_WINDOW, &type, &format,
                           &count, &after, &data)
            != Success
        || !data)
        return 0;
    const Window *windows = (const Window *)data;
    int n = 0;
    for (unsigned long i = 0; i < count && n < MaxWindows; ++i)
        out[n++] = windows[i];
    XFree(data);
    return n;
}

// The patch's pixels, or 0 when the window cannot be read yet.
static int readPatch(Display *display, Window window, unsigned long *pixels)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable
        || attributes.height < 4 * Patch || attributes.width < 4 * Patch)
        return 0;
    XImage *image = XGetImage(display, window, 2, attributes.height / 2, Patch, Patch, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    for (int y = 0; y < Patch; ++y)
        for (int x = 0; x < Patch; ++x)
            pixels[y * Patch + x] = XGetPixel(image, x, y);
    XDestroyImage(image);
    return 1;
}

static int flat(const unsigned long *pixels)
{
    for (int i = 1; i < Patch * Patch; ++i)
        if (pixels[i] != pixels[0])
            return 0;
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: window_painted PID TIMEOUT_MS\n");
        return 2;
    }
    const long pid = atol(argv[1]);
    const long long deadline = nowNs() + atoll(argv[2]) * 1000000LL;
    Display *display = XOpenDisplay(NULL);
    if (!display)
        return 1;
    XSetErrorHandler(ignoreErrors);
    static Window before[MaxWindows], now[MaxWindows];
    const int known = clientList(display, before);
    printf("ready\n");
    fflush(stdout);

    Window found = 0;
    long long mapped = 0, painted = 0;
    unsigned long first[Patch * Patch], patch[Patch * Patch];
    int haveFirst = 0;
    while (nowNs() < deadline && !painted) {
        if (!found) {
            const int n = clientList(display, now);
            for (int i = 0; i < n && !found; ++i) {
                int old = 0;
                for (int j = 0; j < known && !old; ++j)
                    old = now[i] == before[j];
                if (!old && windowPid(display, now[i]) == pid) {
                    found = now[i];
                    mapped = nowNs();
                }
            }
        }
        if (found) {
            if (!haveFirst) {
                haveFirst = readPatch(display, found, first);
            } else if (readPatch(display, found, patch) && flat(patch) && memcmp(patch, first, sizeof patch) != 0) {
                painted = nowNs();
                break;
            }
        }
        pause1ms();
    }
    printf("%lld %lld\n", mapped, painted);
    XCloseDisplay(display);
    return 0;
}

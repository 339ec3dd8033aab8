/* The keyboard and pointer grabs of the X server, seen from a client of the test's own.
   grab_input hold: takes the keyboard and the pointer, says "held" on its standard output, and
   keeps them until it is ended. grab_input hold-pointer: the same with the pointer alone, so
   that keys still reach the focused window. grab_input hold-until-shown: the same as hold, then
   reads a process id from its standard input and lets the input go the moment a window of that
   process (_NET_WM_PID) is mapped on the root window, saying "let go 0xID"; it is told of the map
   by the server, so a window that shows only for a short while is not missed however slowly the
   test polls. grab_input probe: exits 0 when another client holds the pointer and the keyboard,
   1 when either is free. The probe takes nothing: a grab asked for a time still to come is
   refused as too late when the device is free and as held when another client has it, so a
   picker that grabs while the test polls is never refused because of the probe. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "window_pid.h"

static int ignore_errors(Display *dpy, XErrorEvent *error)
{
    /* A window may be gone by the time its property is read. */
    (void)dpy;
    (void)error;
    return 0;
}

/* The server's time now: the time of a property change of a window of our own. */
static Time server_time(Display *dpy, Window root)
{
    Window window = XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(dpy, window, PropertyChangeMask);
    const Atom atom = XInternAtom(dpy, "GRAB_INPUT_PROBE", False);
    XChangeProperty(dpy, window, atom, XA_STRING, 8, PropModeReplace, (const unsigned char *)"", 0);
    XEvent event;
    do
        XNextEvent(dpy, &event);
    while (event.type != PropertyNotify || event.xproperty.window != window);
    XDestroyWindow(dpy, window);
    return event.xproperty.time;
}

int main(int argc, char **argv)
{
    if (argc != 2
        || (strcmp(argv[1], "hold") && strcmp(argv[1], "hold-pointer") && strcmp(argv[1], "hold-until-shown")
            && strcmp(argv[1], "probe"))) {
        fprintf(stderr, "usage: grab_input hold|hold-pointer|hold-until-shown|probe\n");
        return 2;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "grab_input: no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(dpy);
    if (!strcmp(argv[1], "probe")) {
        /* About six days ahead: later than the server's time now, however it wraps. */
        const Time ahead = server_time(dpy, root) + 0x20000000UL;
        const int pointer =
            XGrabPointer(dpy, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, ahead);
        const int keyboard = XGrabKeyboard(dpy, root, False, GrabModeAsync, GrabModeAsync, ahead);
        if (pointer == GrabSuccess || keyboard == GrabSuccess)
            fprintf(stderr, "grab_input: the server granted a grab for a time to come\n");
        XCloseDisplay(dpy);
        return pointer == AlreadyGrabbed && keyboard == AlreadyGrabbed ? 0 : 1;
    }
    const int untilShown = !strcmp(argv[1], "hold-until-shown");
    /* Asked before the grab, so that no map after "held" can go unseen. */
    if (untilShown)
        XSelectInput(dpy, root, SubstructureNotifyMask);
    int pointer = XGrabPointer(dpy, root, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync, GrabModeAsync, None,
                               None, CurrentTime);
    const int pointerOnly = !strcmp(argv[1], "hold-pointer");
    int keyboard = pointerOnly ? GrabSuccess : XGrabKeyboard(dpy, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (pointer != GrabSuccess || keyboard != GrabSuccess) {
        fprintf(stderr, "grab_input: cannot hold the pointer (%d) and the keyboard (%d)\n", pointer, keyboard);
        return 1;
    }
    printf("held\n");
    fflush(stdout);
    if (untilShown) {
        long pid = 0;
        if (scanf("%ld", &pid) != 1 || pid <= 0) {
            fprintf(stderr, "grab_input: no process id on the standard input\n");
            return 2;
        }
        XSetErrorHandler(ignore_errors);
        const Atom pid_atom = XInternAtom(dpy, "_NET_WM_PID", False);
        for (;;) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type != MapNotify || event.xmap.event != root)
                continue;
            if (window_pid(dpy, event.xmap.window, pid_atom) != pid)
                continue;
            XUngrabPointer(dpy, CurrentTime);
            XUngrabKeyboard(dpy, CurrentTime);
            XSync(dpy, False);
            printf("let go 0x%lx\n", (unsigned long)event.xmap.window);
            fflush(stdout);
            break;
        }
    }
    for (;;)
        pause();
}

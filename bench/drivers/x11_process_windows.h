// What the whole-process drivers share: X errors about windows that vanish meanwhile are not
// fatal, and the process that owns a window.
#pragma once
#include <X11/Xatom.h>
#include <X11/Xlib.h>

static int ignoreErrors(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error;
    return 0;
}

// The _NET_WM_PID of a window, or -1 when it names none.
static long windowPid(Display *display, Window window)
{
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = NULL;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            != Success
        || !data)
        return -1;
    const long pid = count ? (long)*(const unsigned long *)data : -1;
    XFree(data);
    return pid;
}

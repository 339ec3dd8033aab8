/* The process id a window gives in _NET_WM_PID, or -1 when it gives none. */
#pragma once
#include <X11/Xatom.h>
#include <X11/Xlib.h>

static long window_pid(Display *dpy, Window w, Atom pid_atom)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
        && data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = (long)*(unsigned long *)data;
    if (data)
        XFree(data);
    return pid;
}

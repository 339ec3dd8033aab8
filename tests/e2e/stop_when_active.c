/* stop_when_active PID WINDOW: says "ready" on its standard output once it listens, then stops
   the process PID (SIGSTOP) the moment the window manager names WINDOW the active one (the
   root's _NET_ACTIVE_WINDOW), and says "stopped". Told by the server, it stops the program
   before the program has heard of its window's activation, as a loaded machine would keep it
   from hearing: the window manager has lifted the window meanwhile. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>

static Window active_window(Display *dpy, Window root, Atom active_atom)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    Window active = None;
    if (XGetWindowProperty(dpy, root, active_atom, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success
        && data && type == XA_WINDOW && format == 32 && count == 1)
        active = (Window) * (unsigned long *)data;
    if (data)
        XFree(data);
    return active;
}

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const long pid = strtol(argv[1], NULL, 10);
    const Window window = (Window)strtoul(argv[2], NULL, 0);
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy || pid <= 0 || window == None)
        return 2;
    const Window root = DefaultRootWindow(dpy);
    const Atom active_atom = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    XSelectInput(dpy, root, PropertyChangeMask);
    XSync(dpy, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type != PropertyNotify || event.xproperty.atom != active_atom)
            continue;
        if (active_window(dpy, root, active_atom) != window)
            continue;
        kill((pid_t)pid, SIGSTOP);
        printf("stopped\n");
        fflush(stdout);
        return 0;
    }
}

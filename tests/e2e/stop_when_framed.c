/* stop_when_framed PID: says "ready" on its standard output once it listens, then stops the
   process PID (SIGSTOP) the moment the window manager takes the next window of that process
   (_NET_WM_PID) into a frame of its own, and says "stopped 0xID". Told of the frame by the
   server, it stops the program before it has heard that it is framed, as a loaded machine
   would keep it from hearing: the window manager frames, places and moves the window meanwhile. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>

#include "window_pid.h"

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const long pid = strtol(argv[1], NULL, 10);
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy)
        return 2;
    const Window root = DefaultRootWindow(dpy);
    const Atom pid_atom = XInternAtom(dpy, "_NET_WM_PID", False);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type != ReparentNotify || event.xreparent.parent == root)
            continue;
        if (window_pid(dpy, event.xreparent.window, pid_atom) != pid)
            continue;
        kill((pid_t)pid, SIGSTOP);
        printf("stopped 0x%lx\n", (unsigned long)event.xreparent.window);
        fflush(stdout);
        return 0;
    }
}

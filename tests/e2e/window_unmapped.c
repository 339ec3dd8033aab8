/* window_unmapped WINDOW: says "ready" on its standard output once it listens, then waits until
   the X server takes WINDOW off the screen (unmapped or destroyed, or so already), and says
   "unmapped". Told by the server, it does not miss a window that is hidden and shown again
   between two looks at it. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

static int ignore_errors(Display *dpy, XErrorEvent *error)
{
    (void)dpy;
    (void)error;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy || window == None)
        return 2;
    XSetErrorHandler(ignore_errors);
    XSelectInput(dpy, window, StructureNotifyMask);
    XSync(dpy, False);
    printf("ready\n");
    fflush(stdout);
    /* Looked at once the notices are asked for: an unmap before then is seen here. */
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, window, &attributes) || attributes.map_state == IsUnmapped) {
        printf("unmapped\n");
        return 0;
    }
    for (;;) {
        XEvent event;
        XNextEvent(dpy, &event);
        if ((event.type == UnmapNotify && event.xunmap.window == window)
            || (event.type == DestroyNotify && event.xdestroywindow.window == window)) {
            printf("unmapped\n");
            return 0;
        }
    }
}

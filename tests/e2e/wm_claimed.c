/* Exits 0 once a window manager has claimed the screen: some client redirects the root window's
 * children (the server tells which events all its clients asked for, without asking for any). 1
 * while none has, 2 without a display. */
#include <X11/Xlib.h>

int main(void)
{
    Display *display = XOpenDisplay(0);
    if (!display)
        return 2;
    XWindowAttributes root;
    const int known = XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    XCloseDisplay(display);
    return known && (root.all_event_masks & SubstructureRedirectMask) ? 0 : 1;
}

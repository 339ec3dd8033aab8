/* Fills the root window's background with a picture in which every pixel differs from its
   neighbours, and publishes it as the desktop background so that a compositing manager draws
   it. The pixmap outlives this program (RetainPermanent). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "root_pattern: no display\n");
        return 1;
    }
    int scr = DefaultScreen(dpy);
    Window root = RootWindow(dpy, scr);
    unsigned w = DisplayWidth(dpy, scr), h = DisplayHeight(dpy, scr);
    uint32_t *data = malloc((size_t)w * h * 4);
    if (!data)
        return 1;
    uint32_t seed = 12345;
    for (size_t i = 0; i < (size_t)w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        data[i] = (seed >> 8) & 0xFFFFFFu;
    }
    XImage *image =
        XCreateImage(dpy, DefaultVisual(dpy, scr), DefaultDepth(dpy, scr), ZPixmap, 0, (char *)data, w, h, 32, 0);
    Pixmap pixmap = XCreatePixmap(dpy, root, w, h, DefaultDepth(dpy, scr));
    GC gc = XCreateGC(dpy, pixmap, 0, NULL);
    XPutImage(dpy, pixmap, gc, image, 0, 0, 0, 0, w, h);
    Atom rootPixmap = XInternAtom(dpy, "_XROOTPMAP_ID", False);
    XChangeProperty(dpy, root, rootPixmap, XA_PIXMAP, 32, PropModeReplace, (unsigned char *)&pixmap, 1);
    XSetWindowBackgroundPixmap(dpy, root, pixmap);
    XClearWindow(dpy, root);
    XSetCloseDownMode(dpy, RetainPermanent);
    XDestroyImage(image);
    XCloseDisplay(dpy);
    return 0;
}

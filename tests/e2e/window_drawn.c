/* window_drawn WINDOW SECONDS: waits until a window is drawn, as the screen shows it: its area
   on the root window holds more than one colour and looks the same twice running, but for a few
   pixels (a text cursor blinks meanwhile, and on a loaded machine two looks are often half a
   second apart). A look is the area's mean brightness, which a blinking cursor moves by far less
   than a thousandth. Exits 0 once drawn, 1 when the seconds run out or the window is gone.
   One process for the whole wait: a look that starts a screenshot program and an image tool
   each time costs a tenth of a second of processor, many times a test, in every test. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int ignore_errors(Display *dpy, XErrorEvent *error)
{
    (void)dpy;
    (void)error;
    return 0;
}

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* The window's area on the screen, clipped to it; 0 when the window is gone or off the screen. */
static int area_of(Display *dpy, Window window, int *x, int *y, int *w, int *h)
{
    XWindowAttributes attributes;
    Window child;
    Window root = DefaultRootWindow(dpy);
    if (!XGetWindowAttributes(dpy, window, &attributes) || attributes.map_state != IsViewable)
        return 0;
    if (!XTranslateCoordinates(dpy, window, root, 0, 0, x, y, &child))
        return 0;
    *w = attributes.width;
    *h = attributes.height;
    const int sw = DisplayWidth(dpy, DefaultScreen(dpy)), sh = DisplayHeight(dpy, DefaultScreen(dpy));
    if (*x < 0) {
        *w += *x;
        *x = 0;
    }
    if (*y < 0) {
        *h += *y;
        *y = 0;
    }
    if (*x + *w > sw)
        *w = sw - *x;
    if (*y + *h > sh)
        *h = sh - *y;
    return *w > 0 && *h > 0;
}

/* The area's mean brightness (0 to 1, the channels' mean), and whether it holds two colours. */
static int look(Display *dpy, Window window, double *mean, int *varied)
{
    int x, y, w, h;
    if (!area_of(dpy, window, &x, &y, &w, &h))
        return 0;
    XImage *image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long first = XGetPixel(image, 0, 0);
    const unsigned long rmask = image->red_mask, gmask = image->green_mask, bmask = image->blue_mask;
    double sum = 0;
    *varied = 0;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            if (pixel != first)
                *varied = 1;
            sum += (double)(pixel & rmask) / (double)rmask + (double)(pixel & gmask) / (double)gmask
                   + (double)(pixel & bmask) / (double)bmask;
        }
    }
    *mean = sum / (3.0 * (double)w * (double)h);
    XDestroyImage(image);
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: window_drawn WINDOW SECONDS\n");
        return 2;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "window_drawn: no display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    const double end = now() + atof(argv[2]);
    int seen = 0;
    double before = 0;
    const struct timespec pause = {0, 100 * 1000 * 1000};
    while (now() < end) {
        double mean;
        int varied;
        if (look(dpy, window, &mean, &varied) && varied) {
            if (seen && fabs(mean - before) < 0.001)
                return 0;
            seen = 1;
            before = mean;
        }
        nanosleep(&pause, NULL);
    }
    return 1;
}

/* screen_png FILE: saves the whole screen, as the root window shows it, as a PNG file. A test
   saves a look at the screen at every step that matters, in every test: compressed for speed,
   this costs a few hundredths of a second of processor where a general image tool costs half a
   second. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <zlib.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: screen_png FILE\n");
        return 2;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "screen_png: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(dpy);
    const unsigned w = (unsigned)DisplayWidth(dpy, screen), h = (unsigned)DisplayHeight(dpy, screen);
    XImage *image = XGetImage(dpy, RootWindow(dpy, screen), 0, 0, w, h, AllPlanes, ZPixmap);
    if (!image) {
        fprintf(stderr, "screen_png: the screen could not be read\n");
        return 1;
    }
    FILE *out = fopen(argv[1], "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    unsigned char *row = malloc((size_t)w * 3);
    if (!out || !png || !info || !row || setjmp(png_jmpbuf(png))) {
        fprintf(stderr, "screen_png: %s could not be written\n", argv[1]);
        return 1;
    }
    png_init_io(png, out);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const unsigned long rmask = image->red_mask, gmask = image->green_mask, bmask = image->blue_mask;
    for (unsigned y = 0; y < h; ++y) {
        for (unsigned x = 0; x < w; ++x) {
            const unsigned long pixel = XGetPixel(image, (int)x, (int)y);
            row[3 * x] = (unsigned char)((pixel & rmask) * 255 / rmask);
            row[3 * x + 1] = (unsigned char)((pixel & gmask) * 255 / gmask);
            row[3 * x + 2] = (unsigned char)((pixel & bmask) * 255 / bmask);
        }
        png_write_row(png, row);
    }
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    free(row);
    XDestroyImage(image);
    XCloseDisplay(dpy);
    return fclose(out) == 0 ? 0 : 1;
}

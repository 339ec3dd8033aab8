/* The keyboard and pointer grabs of the X server, seen from a client of the test's own.
   grab_input hold: takes the keyboard and the pointer, says "held" on its standard output, and
   keeps them until it is ended. grab_input hold-pointer: the same with the pointer alone, so
   that keys still reach the focused window. grab_input probe: exits 0 when another client holds the
   pointer and the keyboard, 1 when either is free (taking and at once releasing it to see). */
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2 || (strcmp(argv[1], "hold") && strcmp(argv[1], "hold-pointer") && strcmp(argv[1], "probe"))) {
        fprintf(stderr, "usage: grab_input hold|hold-pointer|probe\n");
        return 2;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "grab_input: no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(dpy);
    int pointer = XGrabPointer(dpy, root, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync, GrabModeAsync, None,
                               None, CurrentTime);
    const int pointerOnly = !strcmp(argv[1], "hold-pointer");
    int keyboard = pointerOnly ? GrabSuccess : XGrabKeyboard(dpy, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (!strcmp(argv[1], "probe")) {
        XUngrabPointer(dpy, CurrentTime);
        XUngrabKeyboard(dpy, CurrentTime);
        XCloseDisplay(dpy);
        return pointer == AlreadyGrabbed && keyboard == AlreadyGrabbed ? 0 : 1;
    }
    if (pointer != GrabSuccess || keyboard != GrabSuccess) {
        fprintf(stderr, "grab_input: cannot hold the pointer (%d) and the keyboard (%d)\n", pointer, keyboard);
        return 1;
    }
    printf("held\n");
    fflush(stdout);
    for (;;)
        pause();
}

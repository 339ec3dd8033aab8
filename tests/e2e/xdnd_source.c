/* A drag source of the tests' own, as a file manager is one: a small window that stays above the
 * others; a press in it followed by a drag offers the files named on the command line, as a
 * text/uri-list, to the XDND-aware window under the pointer, and the release drops them there
 * (or leaves, when the target refused them). The whole drag goes through the X server's real
 * pointer: the test moves the pointer and presses its button with xdotool.
 *
 *   xdnd_source [-move|-move-only] [-list TEXT] X Y [FILE...]
 *
 * X Y is where the window asks to stand. The drag proposes a copy. With -move it proposes a move
 * and offers a copy besides (XdndActionList), as a file manager does; with -move-only it offers
 * the move alone. After either, as a file manager that honours the target's answer does, it
 * deletes the files once the target has finished the drop with a move. -list sends TEXT as the
 * text/uri-list, as it stands (comment lines, other hosts…), in place of the list made from the
 * files. One line on standard output for each step, so that a test waits for the target's
 * answer instead of sleeping:
 *   ready WINDOW           the window is shown (its id, decimal)
 *   enter WINDOW           the drag reached an XDND-aware window
 *   position X Y           a position was offered to it (each is answered by a status)
 *   status accept|refuse ACTION   the target's answer to the latest position and the action
 *                          it took (XdndActionCopy, XdndActionMove…; None when it named none)
 *   leave WINDOW           the drag left the window, or was released on a refusal
 *   drop WINDOW            released on a window that accepts the drop
 *   sent TYPE              the target took the data in that type
 *   refused TYPE           the target asked for a type that is not offered
 *   finished accept|refuse ACTION   the target is done with the drop, and the action it took
 *   deleted FILE           a file given, deleted after a drop finished with a move
 * It runs until it is ended by a signal. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { xdnd_version = 5, width = 140, height = 90 };

static Display *dpy;
static Window source;
static Atom a_aware, a_enter, a_position, a_status, a_leave, a_drop, a_finished, a_selection, a_copy, a_move, a_uri_list,
    a_targets;
static char *uri_list;
static Atom proposed;
static char **files;
static int file_count;

/* The target's own state for the drag under way. */
static Window target = None;
static int target_version;
static int awaiting_status, have_pending, accepted, released, dragging;
static int pending_x, pending_y;
static Time pending_time, release_time;

static void append_uri(char **list, size_t *length, const char *path)
{
    /* file:// then the path, every byte other than the unreserved ones and '/' escaped; \r\n ends it. */
    const size_t room = *length + 7 + 3 * strlen(path) + 3;
    *list = realloc(*list, room);
    if (!*list) {
        perror("xdnd_source");
        exit(2);
    }
    *length += (size_t)sprintf(*list + *length, "file://");
    for (const unsigned char *p = (const unsigned char *)path; *p; ++p) {
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || strchr("/-._~", *p))
            (*list)[(*length)++] = (char)*p;
        else
            *length += (size_t)sprintf(*list + *length, "%%%02X", *p);
    }
    *length += (size_t)sprintf(*list + *length, "\r\n");
}

static void send_message(Window to, Atom type, long l1, long l2, long l3, long l4)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = to;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)source;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(dpy, to, False, NoEventMask, &event);
    XFlush(dpy);
}

/* The name of an action atom, to be freed with XFree; NULL for None. */
static char *action_name(Atom action) { return action != None ? XGetAtomName(dpy, action) : NULL; }

/* The XDND version a window announces, 0 when it takes no drops. */
static int aware_version(Window w)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    int version = 0;
    if (XGetWindowProperty(dpy, w, a_aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) == Success
        && type == XA_ATOM && format == 32 && count == 1)
        version = (int)*(const long *)data;
    if (data)
        XFree(data);
    return version;
}

/* The outermost XDND-aware window under the root point, descending through the window manager's
 * frames; None when the point lies over no such window. */
static Window aware_window_at(int x, int y, int *version)
{
    const Window root = DefaultRootWindow(dpy);
    Window w = root;
    for (;;) {
        Window child = None;
        int cx, cy;
        if (w != root && (*version = aware_version(w)) > 0)
            return w;
        if (!XTranslateCoordinates(dpy, root, w, x, y, &cx, &cy, &child) || child == None)
            return None;
        w = child;
    }
}

static void send_position(int x, int y, Time time)
{
    send_message(target, a_position, 0, ((long)x << 16) | (y & 0xFFFF), (long)time, (long)proposed);
    awaiting_status = 1;
    printf("position %d %d\n", x, y);
}

static void leave_target(void)
{
    if (target == None)
        return;
    send_message(target, a_leave, 0, 0, 0, 0);
    printf("leave %lu\n", target);
    target = None;
    awaiting_status = have_pending = accepted = 0;
}

static void drag_to(int x, int y, Time time)
{
    int version = 0;
    const Window under = aware_window_at(x, y, &version);
    if (under != target) {
        leave_target();
        if (under != None) {
            target = under;
            target_version = version < xdnd_version ? version : xdnd_version;
            send_message(target, a_enter, (long)target_version << 24, (long)a_uri_list, None, None);
            printf("enter %lu\n", target);
        }
    }
    if (target == None)
        return;
    /* One position at a time: the next waits for the answer to the last. */
    if (awaiting_status) {
        have_pending = 1;
        pending_x = x;
        pending_y = y;
        pending_time = time;
    } else {
        send_position(x, y, time);
    }
}

static void finish_release(void)
{
    released = dragging = 0;
    if (target == None)
        return;
    if (accepted) {
        send_message(target, a_drop, 0, (long)release_time, 0, 0);
        printf("drop %lu\n", target);
        target = None;
        awaiting_status = have_pending = accepted = 0;
    } else {
        leave_target();
    }
}

static void answer_selection(const XSelectionRequestEvent *request)
{
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request->requestor;
    reply.xselection.selection = request->selection;
    reply.xselection.target = request->target;
    reply.xselection.time = request->time;
    reply.xselection.property = None;
    const Atom property = request->property != None ? request->property : request->target;
    if (request->selection == a_selection && request->target == a_uri_list) {
        XChangeProperty(dpy, request->requestor, property, a_uri_list, 8, PropModeReplace, (const unsigned char *)uri_list,
                        (int)strlen(uri_list));
        reply.xselection.property = property;
        printf("sent text/uri-list\n");
    } else if (request->selection == a_selection && request->target == a_targets) {
        const Atom offered[] = {a_targets, a_uri_list};
        XChangeProperty(dpy, request->requestor, property, XA_ATOM, 32, PropModeReplace, (const unsigned char *)offered, 2);
        reply.xselection.property = property;
    } else {
        char *name = XGetAtomName(dpy, request->target);
        printf("refused %s\n", name ? name : "?");
        if (name)
            XFree(name);
    }
    XSendEvent(dpy, request->requestor, False, NoEventMask, &reply);
    XFlush(dpy);
}

static void on_client_message(const XClientMessageEvent *message)
{
    if (message->message_type == a_status && (Window)message->data.l[0] == target) {
        accepted = (message->data.l[1] & 1) != 0;
        awaiting_status = 0;
        char *action = action_name((Atom)message->data.l[4]);
        printf("status %s %s\n", accepted ? "accept" : "refuse", action ? action : "None");
        if (action)
            XFree(action);
        if (have_pending) {
            have_pending = 0;
            send_position(pending_x, pending_y, pending_time);
        } else if (released) {
            finish_release();
        }
    } else if (message->message_type == a_finished) {
        /* Version 5 says in bit 0 of the second word whether the drop was taken, and in the third
         * word the action taken. */
        const int taken = (message->data.l[1] & 1) != 0;
        const Atom action = (Atom)message->data.l[2];
        char *name = action_name(action);
        printf("finished %s %s\n", taken ? "accept" : "refuse", name ? name : "None");
        if (name)
            XFree(name);
        if (taken && action == a_move && proposed == a_move) {
            for (int i = 0; i < file_count; ++i) {
                if (unlink(files[i]) == 0)
                    printf("deleted %s\n", files[i]);
            }
        }
    }
}

int main(int argc, char **argv)
{
    int move = 0, move_only = 0;
    const char *list = NULL;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        if (strcmp(argv[arg], "-move") == 0)
            move = 1;
        else if (strcmp(argv[arg], "-move-only") == 0)
            move = move_only = 1;
        else if (strcmp(argv[arg], "-list") == 0 && arg + 1 < argc)
            list = argv[++arg];
        else
            break;
    }
    if (argc - arg < 2 || (!list && argc - arg < 3)) {
        fprintf(stderr, "usage: xdnd_source [-move|-move-only] [-list TEXT] X Y [FILE...]\n");
        return 2;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xdnd_source: cannot open the display\n");
        return 2;
    }
    const int x = atoi(argv[arg]), y = atoi(argv[arg + 1]);
    files = argv + arg + 2;
    file_count = argc - arg - 2;
    size_t length = 0;
    if (list) {
        uri_list = malloc(strlen(list) + 1);
        if (!uri_list) {
            perror("xdnd_source");
            return 2;
        }
        strcpy(uri_list, list);
    } else {
        for (int i = 0; i < file_count; ++i)
            append_uri(&uri_list, &length, files[i]);
    }

    a_aware = XInternAtom(dpy, "XdndAware", False);
    a_enter = XInternAtom(dpy, "XdndEnter", False);
    a_position = XInternAtom(dpy, "XdndPosition", False);
    a_status = XInternAtom(dpy, "XdndStatus", False);
    a_leave = XInternAtom(dpy, "XdndLeave", False);
    a_drop = XInternAtom(dpy, "XdndDrop", False);
    a_finished = XInternAtom(dpy, "XdndFinished", False);
    a_selection = XInternAtom(dpy, "XdndSelection", False);
    a_copy = XInternAtom(dpy, "XdndActionCopy", False);
    a_move = XInternAtom(dpy, "XdndActionMove", False);
    proposed = move ? a_move : a_copy;
    a_uri_list = XInternAtom(dpy, "text/uri-list", False);
    a_targets = XInternAtom(dpy, "TARGETS", False);

    const int screen = DefaultScreen(dpy);
    source = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), x, y, width, height, 0, BlackPixel(dpy, screen), 0xE0A020);
    XStoreName(dpy, source, "xdnd source");
    XSizeHints hints;
    memset(&hints, 0, sizeof hints);
    hints.flags = USPosition | USSize | PMinSize | PMaxSize;
    hints.x = x;
    hints.y = y;
    hints.width = hints.min_width = hints.max_width = width;
    hints.height = hints.min_height = hints.max_height = height;
    XSetWMNormalHints(dpy, source, &hints);
    /* Above the program's windows, which may cover the place asked for. */
    const Atom above = XInternAtom(dpy, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(dpy, source, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    (const unsigned char *)&above, 1);
    if (move && !move_only) {
        const Atom actions[] = {a_move, a_copy};
        XChangeProperty(dpy, source, XInternAtom(dpy, "XdndActionList", False), XA_ATOM, 32, PropModeReplace,
                        (const unsigned char *)actions, 2);
    }
    XSelectInput(dpy, source, ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask);
    XMapWindow(dpy, source);
    XFlush(dpy);

    int shown = 0;
    for (;;) {
        if (!XPending(dpy)) {
            struct pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
            poll(&fd, 1, -1);
        }
        XEvent event;
        XNextEvent(dpy, &event);
        switch (event.type) {
        case Expose:
            if (!shown) {
                shown = 1;
                printf("ready %lu\n", source);
            }
            break;
        case ButtonPress:
            if (event.xbutton.button == Button1) {
                /* The implicit grab of the press brings every motion and the release here. */
                XSetSelectionOwner(dpy, a_selection, source, event.xbutton.time);
                dragging = 1;
                released = 0;
            }
            break;
        case MotionNotify:
            if (dragging)
                drag_to(event.xmotion.x_root, event.xmotion.y_root, event.xmotion.time);
            break;
        case ButtonRelease:
            if (event.xbutton.button == Button1 && dragging) {
                release_time = event.xbutton.time;
                released = 1;
                if (!awaiting_status)
                    finish_release();
            }
            break;
        case ClientMessage: on_client_message(&event.xclient); break;
        case SelectionRequest: answer_selection(&event.xselectionrequest); break;
        default: break;
        }
    }
}

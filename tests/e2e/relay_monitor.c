/* relay_monitor NAME WxH+X+Y: lays the RandR monitor NAME out again at that place and size, as
   the server has it when a monitor's resolution changes: the same monitor, now of another
   geometry. The server refuses to set a monitor whose name it already lists, so the monitor is
   taken away and set again within one grab of the server: no client sees the list between the
   two, and each that reads it afterwards finds the monitor it knew, laid out anew. Its size in
   millimetres is worked out at about 96 dpi, as the tests' monitors are; it keeps its outputs
   and its being primary or not. */
#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The library's own SetMonitor request (libxcb-randr 1.15) stops the program on an assertion
   about the request's length: the request is sent as its bytes instead. */
static xcb_void_cookie_t set_monitor(xcb_connection_t *c, xcb_window_t root, const xcb_randr_monitor_info_t *info)
{
    const size_t size = (size_t)xcb_randr_monitor_info_sizeof(info);
    struct {
        uint8_t major, minor;
        uint16_t length;
        xcb_window_t window;
    } head = {xcb_get_extension_data(c, &xcb_randr_id)->major_opcode, XCB_RANDR_SET_MONITOR,
              (uint16_t)((sizeof head + size) / 4), root};
    struct iovec parts[4] = {{0}, {0}, {&head, sizeof head}, {(void *)info, size}};
    static const xcb_protocol_request_t request = {2, NULL, XCB_RANDR_SET_MONITOR, 1};
    return (xcb_void_cookie_t){xcb_send_request(c, XCB_REQUEST_CHECKED | XCB_REQUEST_RAW, parts + 2, &request)};
}

int main(int argc, char **argv)
{
    unsigned width, height;
    int x, y;
    if (argc != 3 || sscanf(argv[2], "%ux%u+%d+%d", &width, &height, &x, &y) != 4) {
        fprintf(stderr, "use: relay_monitor NAME WxH+X+Y\n");
        return 2;
    }
    int screen_number;
    xcb_connection_t *c = xcb_connect(NULL, &screen_number);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "relay_monitor: no display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen_number; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;

    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, (uint16_t)strlen(argv[1]), argv[1]), NULL);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        fprintf(stderr, "relay_monitor: there is no monitor %s\n", argv[1]);
        return 1;
    }
    const xcb_atom_t name = atom->atom;
    free(atom);

    xcb_grab_server(c);
    xcb_randr_get_monitors_reply_t *monitors = xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 0), NULL);
    if (!monitors) {
        fprintf(stderr, "relay_monitor: the server lists no monitors\n");
        return 1;
    }
    int status = 1, found = 0;
    for (xcb_randr_monitor_info_iterator_t m = xcb_randr_get_monitors_monitors_iterator(monitors); m.rem;
         xcb_randr_monitor_info_next(&m)) {
        if (m.data->name != name)
            continue;
        found = 1;
        const int outputs = xcb_randr_monitor_info_outputs_length(m.data);
        const size_t size = sizeof(xcb_randr_monitor_info_t) + (size_t)outputs * sizeof(xcb_randr_output_t);
        xcb_randr_monitor_info_t *info = malloc(size);
        if (!info)
            break;
        memcpy(info, m.data, size);
        info->x = (int16_t)x;
        info->y = (int16_t)y;
        info->width = (uint16_t)width;
        info->height = (uint16_t)height;
        info->width_in_millimeters = width * 254 / 960;
        info->height_in_millimeters = height * 254 / 960;
        xcb_generic_error_t *error = xcb_request_check(c, xcb_randr_delete_monitor_checked(c, root, name));
        if (!error)
            error = xcb_request_check(c, set_monitor(c, root, info));
        if (error) {
            fprintf(stderr, "relay_monitor: the server refused to lay %s out again (error %d)\n", argv[1],
                    error->error_code);
            free(error);
        } else {
            status = 0;
        }
        free(info);
        break;
    }
    if (!found)
        fprintf(stderr, "relay_monitor: the server lists no monitor %s\n", argv[1]);
    free(monitors);
    xcb_ungrab_server(c);
    xcb_flush(c);
    xcb_disconnect(c);
    return status;
}

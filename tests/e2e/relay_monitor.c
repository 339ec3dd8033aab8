/* relay_monitor NAME WxH+X+Y [NAME WxH+X+Y...]: lays each RandR monitor NAME out again at that
   place and size, as the server has it when a monitor's resolution changes or when the user
   rearranges the monitors in the display settings: the same monitors, now of other geometries.
   The server refuses to set a monitor whose name it already lists, so the monitors are all taken
   away and then all set again within one grab of the server: no client sees the list between,
   and each that reads it afterwards finds the monitors it knew, laid out anew, the others kept as
   they were. Sizes in millimetres are worked out at about 96 dpi, as the tests' monitors are;
   each monitor keeps its outputs and its being primary or not. */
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

struct relaid {
    const char *name;
    xcb_atom_t atom;
    unsigned width, height;
    int x, y;
    xcb_randr_monitor_info_t *info; /* the monitor as the server lists it, laid out anew */
};

int main(int argc, char **argv)
{
    const int count = (argc - 1) / 2;
    if (argc < 3 || (argc - 1) % 2 != 0) {
        fprintf(stderr, "use: relay_monitor NAME WxH+X+Y [NAME WxH+X+Y...]\n");
        return 2;
    }
    struct relaid *monitors = calloc((size_t)count, sizeof *monitors);
    if (!monitors)
        return 1;
    for (int i = 0; i < count; ++i) {
        monitors[i].name = argv[1 + 2 * i];
        if (sscanf(argv[2 + 2 * i], "%ux%u+%d+%d", &monitors[i].width, &monitors[i].height, &monitors[i].x, &monitors[i].y)
            != 4) {
            fprintf(stderr, "relay_monitor: %s is no WxH+X+Y\n", argv[2 + 2 * i]);
            return 2;
        }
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

    for (int i = 0; i < count; ++i) {
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, (uint16_t)strlen(monitors[i].name), monitors[i].name), NULL);
        if (!atom || atom->atom == XCB_ATOM_NONE) {
            fprintf(stderr, "relay_monitor: there is no monitor %s\n", monitors[i].name);
            return 1;
        }
        monitors[i].atom = atom->atom;
        free(atom);
    }

    xcb_grab_server(c);
    xcb_randr_get_monitors_reply_t *listed = xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 0), NULL);
    if (!listed) {
        fprintf(stderr, "relay_monitor: the server lists no monitors\n");
        return 1;
    }
    for (xcb_randr_monitor_info_iterator_t m = xcb_randr_get_monitors_monitors_iterator(listed); m.rem;
         xcb_randr_monitor_info_next(&m)) {
        for (int i = 0; i < count; ++i) {
            if (m.data->name != monitors[i].atom)
                continue;
            const int outputs = xcb_randr_monitor_info_outputs_length(m.data);
            const size_t size = sizeof(xcb_randr_monitor_info_t) + (size_t)outputs * sizeof(xcb_randr_output_t);
            xcb_randr_monitor_info_t *info = malloc(size);
            if (!info)
                return 1;
            memcpy(info, m.data, size);
            info->x = (int16_t)monitors[i].x;
            info->y = (int16_t)monitors[i].y;
            info->width = (uint16_t)monitors[i].width;
            info->height = (uint16_t)monitors[i].height;
            info->width_in_millimeters = monitors[i].width * 254 / 960;
            info->height_in_millimeters = monitors[i].height * 254 / 960;
            monitors[i].info = info;
        }
    }
    int status = 0;
    for (int i = 0; i < count; ++i) {
        if (!monitors[i].info) {
            fprintf(stderr, "relay_monitor: the server lists no monitor %s\n", monitors[i].name);
            status = 1;
        }
    }
    for (int i = 0; i < count && status == 0; ++i) {
        xcb_generic_error_t *error = xcb_request_check(c, xcb_randr_delete_monitor_checked(c, root, monitors[i].atom));
        if (error) {
            fprintf(stderr, "relay_monitor: the server refused to take %s away (error %d)\n", monitors[i].name,
                    error->error_code);
            free(error);
            status = 1;
        }
    }
    for (int i = 0; i < count && status == 0; ++i) {
        xcb_generic_error_t *error = xcb_request_check(c, set_monitor(c, root, monitors[i].info));
        if (error) {
            fprintf(stderr, "relay_monitor: the server refused to lay %s out again (error %d)\n", monitors[i].name,
                    error->error_code);
            free(error);
            status = 1;
        }
    }
    for (int i = 0; i < count; ++i)
        free(monitors[i].info);
    free(monitors);
    free(listed);
    xcb_ungrab_server(c);
    xcb_flush(c);
    xcb_disconnect(c);
    return status;
}

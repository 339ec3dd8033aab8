/*
 * Lists the X server's RandR monitors with their rectangle in server pixels, their primary flag
 * and whether they hold the screen's primary output. randrMonitors first checks that the extension
 * is present and speaks version 1.5, then asks once for the active monitors and once for the
 * primary output. holdsOutput compares each monitor's output list against that one output. Any
 * missing extension, old version or failed request gives an empty list.
 */
#include "platform/randr_monitors.h"
#include "platform/xcb_reply.h"

#include <xcb/randr.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

namespace platform {
namespace {

// Whether one of the monitor's outputs is the screen's primary output: Qt takes such a monitor as
// its main screen even when the monitor is not flagged primary.
bool holdsOutput(const xcb_randr_monitor_info_t *monitor, xcb_randr_output_t output)
{
    // XCB_NONE stands for no primary output, or a failed query, so no monitor can hold it.
    if (output == XCB_NONE)
        return false;
    const xcb_randr_output_t *outputs = xcb_randr_monitor_info_outputs(monitor);
    const int count = xcb_randr_monitor_info_outputs_length(monitor);
    for (int i = 0; i < count; ++i) {
        if (outputs[i] == output)
            return true;
    }
    return false;
}

xcb_randr_output_t primaryOutput(xcb_connection_t *connection, xcb_window_t root)
{
    const auto reply =
        ownReply(xcb_randr_get_output_primary_reply(connection, xcb_randr_get_output_primary(connection, root), nullptr));
    return reply ? reply->output : xcb_randr_output_t{XCB_NONE};
}

} // namespace

std::vector<RandrMonitor> randrMonitors(xcb_connection_t *connection, xcb_window_t root)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!extension || !extension->present)
        return {};
    const auto version =
        ownReply(xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr));
    // Monitors exist only from RandR 1.5 on: a 1.4 answer stops here, while any major version
    // above 1 passes.
    if (!version || (version->major_version == 1 && version->minor_version < 5))
        return {};
    // The final 1 asks for the active monitors only.
    const auto reply =
        ownReply(xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), nullptr));
    if (!reply)
        return {};
    // Asked once, before the loop, so that every monitor is compared with the same output.
    const xcb_randr_output_t primary = primaryOutput(connection, root);
    std::vector<RandrMonitor> monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem; xcb_randr_monitor_info_next(&it))
        monitors.push_back({it.data->name, QRect(it.data->x, it.data->y, it.data->width, it.data->height),
                            it.data->primary != 0, holdsOutput(it.data, primary)});
    return monitors;
}

} // namespace platform

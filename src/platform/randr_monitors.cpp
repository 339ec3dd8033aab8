#include "platform/randr_monitors.h"

#include <xcb/randr.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

namespace platform {

std::vector<RandrMonitor> randrMonitors(xcb_connection_t *connection, xcb_window_t root)
{
    const auto own = [](auto *reply) {
        return std::unique_ptr<std::remove_pointer_t<decltype(reply)>, decltype(&std::free)>(reply, &std::free);
    };
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!extension || !extension->present)
        return {};
    const auto version = own(xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr));
    if (!version || (version->major_version == 1 && version->minor_version < 5))
        return {};
    const auto reply = own(xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), nullptr));
    if (!reply)
        return {};
    std::vector<RandrMonitor> monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem; xcb_randr_monitor_info_next(&it))
        monitors.push_back({it.data->name, QRect(it.data->x, it.data->y, it.data->width, it.data->height),
                            it.data->primary != 0});
    return monitors;
}

} // namespace platform

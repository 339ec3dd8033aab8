#include "platform/pointer_buttons.h"

#include "platform/x11_connection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

bool pointerButtonHeld()
{
    // The program's own connection only: a test on another platform has no pointer to ask about.
    if (!qtX11Connection())
        return false;
    const X11Connection x;
    if (!x)
        return false;
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(x.get(), xcb_query_pointer(x.get(), x.root()), nullptr), &std::free);
    if (!reply)
        return false;
    constexpr unsigned buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3
                                 | XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;
    return (reply->mask & buttons) != 0;
}

} // namespace platform

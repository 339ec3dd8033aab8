#include "platform/pointer_buttons.h"

#include "platform/x11_connection.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform {
namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> own(Reply *reply)
{
    return {reply, &std::free};
}

unsigned buttonBit(std::uint32_t button) { return button > 0 && button <= 32 ? 1u << (button - 1) : 0; }

} // namespace

// A connection of the program's own: the toolkit's selects its own input events on the root
// window, which another selection on that connection would replace.
struct PointerButtonWatch::Connection {
    xcb_connection_t *x = nullptr;
    std::uint8_t inputOpcode = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    ~Connection()
    {
        notifier.reset();
        if (x)
            xcb_disconnect(x);
    }
};

PointerButtonWatch::PointerButtonWatch(QObject *parent) : QObject(parent)
{
    // Only when the program itself runs on X11: a test on another platform has no pointer.
    if (!qtX11Connection())
        return;
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection->x))
        return;
    xcb_connection_t *x = connection->x;
    const xcb_query_extension_reply_t *input = xcb_get_extension_data(x, &xcb_input_id);
    if (!input || !input->present)
        return;
    // Raw events reach every client that asks for them, whoever holds the pointer, from
    // version 2.1 on.
    const auto version = own(xcb_input_xi_query_version_reply(x, xcb_input_xi_query_version(x, 2, 2), nullptr));
    if (!version || (version->major_version < 2 || (version->major_version == 2 && version->minor_version < 1)))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return;
    const xcb_window_t root = screens.data->root;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL, 1},
                XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
    xcb_input_xi_select_events(x, root, 1, &selection.head);
    // The buttons already held when the watch starts, once.
    const auto pointer = own(xcb_query_pointer_reply(x, xcb_query_pointer(x, root), nullptr));
    if (!pointer)
        return;
    for (std::uint32_t button = 1; button <= 5; ++button)
        if (pointer->mask & (XCB_KEY_BUT_MASK_BUTTON_1 << (button - 1)))
            held_ |= buttonBit(button);
    connection->inputOpcode = input->major_opcode;
    connection->notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x), QSocketNotifier::Read);
    connect(connection->notifier.get(), &QSocketNotifier::activated, this, &PointerButtonWatch::readEvents);
    connection_ = std::move(connection);
}

PointerButtonWatch::~PointerButtonWatch() = default;

void PointerButtonWatch::readEvents()
{
    if (!connection_)
        return;
    const bool wasHeld = held();
    while (const auto event = own(xcb_poll_for_event(connection_->x))) {
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
            continue;
        const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event.get());
        if (generic->extension != connection_->inputOpcode)
            continue;
        const auto *raw = reinterpret_cast<const xcb_input_raw_button_press_event_t *>(event.get());
        if (generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS)
            held_ |= buttonBit(raw->detail);
        else if (generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE)
            held_ &= ~buttonBit(raw->detail);
    }
    // A lost server holds nothing.
    if (xcb_connection_has_error(connection_->x)) {
        held_ = 0;
        connection_.reset();
    }
    if (wasHeld && !held())
        emit letGo();
}

} // namespace platform

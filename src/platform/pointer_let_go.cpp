#include "platform/pointer_let_go.h"

#include "platform/x11_connection.h"
#include "platform/xcb_reply.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

constexpr unsigned HeldButtons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3
                                 | XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;

} // namespace

struct PointerLetGo::Watch {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    std::uint8_t inputOpcode = 0;
    std::unique_ptr<QSocketNotifier> notifier;

    Watch() = default;
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;
    ~Watch()
    {
        notifier.reset();
        if (connection)
            xcb_disconnect(connection);
    }

    // Raw releases from now on (or none): the server sends them to whoever asked, while another
    // client holds the pointer too, from the version of the extension that the client says it
    // speaks.
    void selectReleases(bool on) const
    {
        struct {
            xcb_input_event_mask_t head;
            std::uint32_t bits;
        } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, on ? std::uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE) : 0U};
        xcb_input_xi_select_events(connection, root, 1, &mask.head);
    }

    // Asked after the selection on the same connection: a release that comes after this answer
    // arrives as an event.
    bool buttonHeld() const
    {
        const auto reply = ownReply(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr));
        return reply && (reply->mask & HeldButtons) != 0;
    }
};

PointerLetGo::PointerLetGo(QObject *parent) : QObject(parent) {}

PointerLetGo::~PointerLetGo() = default;

bool PointerLetGo::watchWhileHeld()
{
    // The program's own server only, and only when the toolkit is on it.
    if (!qtX11Connection())
        return false;
    if (!watch_) {
        auto watch = std::make_unique<Watch>();
        int screenNumber = 0;
        watch->connection = xcb_connect(qtX11DisplayName(), &screenNumber);
        if (xcb_connection_has_error(watch->connection))
            return false;
        const xcb_query_extension_reply_t *input = xcb_get_extension_data(watch->connection, &xcb_input_id);
        if (!input || !input->present)
            return false;
        // Raw events reach every client whatever the grabs from version 2.1 on.
        const auto version = ownReply(xcb_input_xi_query_version_reply(
            watch->connection, xcb_input_xi_query_version(watch->connection, 2, 2), nullptr));
        if (!version || version->major_version < 2 || (version->major_version == 2 && version->minor_version < 1))
            return false;
        watch->inputOpcode = input->major_opcode;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(watch->connection));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        if (!it.rem)
            return false;
        watch->root = it.data->root;
        watch->notifier =
            std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(watch->connection), QSocketNotifier::Read);
        connect(watch->notifier.get(), &QSocketNotifier::activated, this, &PointerLetGo::readEvents);
        watch_ = std::move(watch);
    }
    watch_->selectReleases(true);
    if (watch_->buttonHeld()) {
        // A release that came with the answer is already off the socket.
        QMetaObject::invokeMethod(this, &PointerLetGo::readEvents, Qt::QueuedConnection);
        return true;
    }
    watch_->selectReleases(false);
    xcb_flush(watch_->connection);
    return false;
}

void PointerLetGo::readEvents()
{
    if (!watch_)
        return;
    for (;;) {
        bool released = false;
        while (const auto event = ownReply(xcb_poll_for_event(watch_->connection))) {
            const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event.get());
            if ((event->response_type & 0x7f) == XCB_GE_GENERIC && generic->extension == watch_->inputOpcode
                && generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE)
                released = true;
        }
        // A server gone: nobody holds a button any more.
        if (xcb_connection_has_error(watch_->connection)) {
            watch_.reset();
            emit letGo();
            return;
        }
        if (!released)
            return;
        // One look once a button is let go of: another may still be held. The releases that came
        // with the answer are already off the socket, which no longer says there is more to read:
        // they are read on the next round.
        if (!watch_->buttonHeld())
            break;
    }
    watch_->selectReleases(false);
    xcb_flush(watch_->connection);
    emit letGo();
}

} // namespace platform

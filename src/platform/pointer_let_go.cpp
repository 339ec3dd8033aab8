#include "platform/pointer_let_go.h"

#include "platform/x_event_connection.h"
#include "platform/xcb_reply.h"

#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace platform {

namespace {

constexpr unsigned HeldButtons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3
                                 | XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;

// The major opcode of the input extension on the connection, once the server has said that it
// speaks a version that sends raw events to every client whatever the grabs (2.1 on); 0 when it
// does not. Asked once: a client states its version once.
std::uint8_t rawInputOpcode(XEventConnection &x)
{
    static std::optional<std::uint8_t> known;
    if (known)
        return *known;
    known = 0;
    const xcb_query_extension_reply_t *input = xcb_get_extension_data(x.get(), &xcb_input_id);
    if (!input || !input->present)
        return 0;
    const auto version =
        ownReply(xcb_input_xi_query_version_reply(x.get(), xcb_input_xi_query_version(x.get(), 2, 2), nullptr));
    x.readLater();
    if (!version || version->major_version < 2 || (version->major_version == 2 && version->minor_version < 1))
        return 0;
    known = input->major_opcode;
    return *known;
}

// How many watches wait for a release now: the selection is the connection's, shared by all.
int waitingWatches = 0;

} // namespace

struct PointerLetGo::Watch {
    QPointer<XEventConnection> x;
    std::uint8_t inputOpcode = 0;
    bool watching = false;

    bool live() const { return x && x->get(); }

    // Waits for raw releases from now on, or stops waiting: the server sends them to whoever
    // asked, while another client holds the pointer too, from the version of the extension that
    // the client says it speaks. They are asked for while any watch waits.
    void wait(bool on)
    {
        if (on == watching)
            return;
        watching = on;
        waitingWatches += on ? 1 : -1;
        if (!live() || (on ? waitingWatches != 1 : waitingWatches != 0))
            return;
        struct {
            xcb_input_event_mask_t head;
            std::uint32_t bits;
        } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, on ? std::uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE) : 0U};
        xcb_input_xi_select_events(x->get(), x->root(), 1, &mask.head);
        xcb_flush(x->get());
    }

    // Asked after the selection on the same connection: a release that comes after this answer
    // arrives as an event.
    bool buttonHeld() const
    {
        const auto reply = ownReply(xcb_query_pointer_reply(x->get(), xcb_query_pointer(x->get(), x->root()), nullptr));
        return reply && (reply->mask & HeldButtons) != 0;
    }
};

PointerLetGo::PointerLetGo(QObject *parent) : QObject(parent) {}

PointerLetGo::~PointerLetGo()
{
    if (watch_)
        watch_->wait(false);
}

bool PointerLetGo::watchWhileHeld()
{
    if (!watch_) {
        XEventConnection *x = XEventConnection::instance();
        if (!x || !x->get())
            return false;
        const std::uint8_t opcode = rawInputOpcode(*x);
        if (opcode == 0)
            return false;
        watch_ = std::make_unique<Watch>(Watch{x, opcode, false});
        connect(x, &XEventConnection::event, this, &PointerLetGo::readEvent);
        connect(x, &XEventConnection::lost, this, &PointerLetGo::connectionLost);
    }
    if (!watch_->live())
        return false;
    watch_->wait(true);
    const bool held = watch_->buttonHeld();
    // A release that came with the answer is already off the socket.
    watch_->x->readLater();
    if (!held)
        watch_->wait(false);
    return held;
}

void PointerLetGo::readEvent(const xcb_generic_event_t *event)
{
    if (!watch_ || !watch_->watching)
        return;
    const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC || generic->extension != watch_->inputOpcode
        || generic->event_type != XCB_INPUT_RAW_BUTTON_RELEASE)
        return;
    // One look once a button is let go of: another may still be held. The releases that came
    // with the answer are read in the same round, and each has its look.
    if (watch_->buttonHeld())
        return;
    watch_->wait(false);
    emit letGo();
}

void PointerLetGo::connectionLost()
{
    // A server gone: nobody holds a button any more.
    if (!watch_ || !watch_->watching)
        return;
    watch_->wait(false);
    emit letGo();
}

} // namespace platform

/*
 * Wraps one xcb connection, opened with open(), as the X screen: the private constructor looks up
 * the root window and interns the four EWMH atoms once. Later queries reuse them. grabRoot and
 * pointer hand the work to the x11_grab functions. windowFrameAt walks the window manager's
 * stacking list through frameOf, which reads each window's map state, type, geometry, position and
 * frame extents.
 */
#include "x11_screen.h"
#include "platform/xcb_reply.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace screencapture {
namespace {

unsigned internAtom(xcb_connection_t *connection, const char *name)
{
    // The only-if-exists flag of 1 means the server never creates the atom; a name it does not
    // know comes back as XCB_ATOM_NONE.
    const auto reply = platform::ownReply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : unsigned{XCB_ATOM_NONE};
}

// The CARDINAL or WINDOW values of a property, empty when it is missing.
std::vector<std::uint32_t> property32(xcb_connection_t *connection, unsigned window, unsigned atom, unsigned type)
{
    // An atom the server did not know gives an empty list rather than a query.
    if (atom == XCB_ATOM_NONE)
        return {};
    // Asks for up to 1 << 16 32-bit values from offset 0, without deleting the property.
    const auto reply = platform::ownReply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, atom, type, 0, 1 << 16), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes for format 32, so dividing by 4 gives the count: 12 bytes give
    // 3 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

} // namespace

std::unique_ptr<X11Screen> X11Screen::open()
{
    int screenNumber = 0;
    XcbConnection connection = connectX(screenNumber);
    if (!connection)
        return nullptr;
    // Plain new because the constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<X11Screen>(new X11Screen(std::move(connection), screenNumber));
}

X11Screen::X11Screen(XcbConnection connection, int screenNumber)
    : connection_(std::move(connection)), screenNumber_(screenNumber)
{
    // The root stays the same for the connection's lifetime, so it is read once here.
    root_ = screenOf(connection_.get(), screenNumber_)->root;
    stackingAtom_ = internAtom(connection_.get(), "_NET_CLIENT_LIST_STACKING");
    frameExtentsAtom_ = internAtom(connection_.get(), "_NET_FRAME_EXTENTS");
    windowTypeAtom_ = internAtom(connection_.get(), "_NET_WM_WINDOW_TYPE");
    desktopTypeAtom_ = internAtom(connection_.get(), "_NET_WM_WINDOW_TYPE_DESKTOP");
}

X11Screen::~X11Screen() = default;

QRect X11Screen::rootGeometry() const
{
    const xcb_screen_t *screen = screenOf(connection_.get(), screenNumber_);
    // The root spans every monitor and starts at the origin, so only its size varies.
    return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

QImage X11Screen::grabRoot() const
{
    // Opaque because the QImage below is RGB32, which Qt expects to carry 0xFF in the top byte.
    const auto words = grabRootWords(connection_.get(), screenNumber_, TopByte::Opaque);
    if (!words)
        return {};
    QImage image(words->width, words->height, QImage::Format_RGB32);
    // Row by row because the stride may exceed the width; each copy takes width × 4 bytes, and the
    // words' memory is released when words goes out of scope.
    for (int y = 0; y < words->height; ++y)
        std::memcpy(image.scanLine(y), words->data + y * words->stride, std::size_t(words->width) * 4);
    return image;
}

std::optional<PointerWords> X11Screen::pointer() const { return pointerWords(connection_.get()); }

QPoint X11Screen::pointerPosition() const
{
    const auto reply = platform::ownReply(xcb_query_pointer_reply(connection_.get(),
                                                                  xcb_query_pointer(connection_.get(), root_), nullptr));
    // A failed query gives the point (0, 0).
    return reply ? QPoint(reply->root_x, reply->root_y) : QPoint();
}

std::optional<QRect> X11Screen::frameOf(unsigned window) const
{
    const auto attributes = platform::ownReply(
        xcb_get_window_attributes_reply(connection_.get(), xcb_get_window_attributes(connection_.get(), window), nullptr));
    // Unmapped windows, and those with an unmapped ancestor, are not viewable and are skipped.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    // Desktop-type windows are skipped, so a point over the bare desktop finds nothing.
    for (std::uint32_t type : property32(connection_.get(), window, windowTypeAtom_, XCB_ATOM_ATOM))
        if (type == desktopTypeAtom_)
            return std::nullopt;
    const auto geometry =
        platform::ownReply(xcb_get_geometry_reply(connection_.get(), xcb_get_geometry(connection_.get(), window), nullptr));
    const auto place = platform::ownReply(xcb_translate_coordinates_reply(
        connection_.get(), xcb_translate_coordinates(connection_.get(), window, root_, 0, 0), nullptr));
    if (!geometry || !place)
        return std::nullopt;
    // Translating the client's (0, 0) to the root gives its top-left in root pixels.
    QRect frame(place->dst_x, place->dst_y, geometry->width, geometry->height);
    // Left, right, top, bottom: the decorations that the window manager draws around the client.
    const auto extents = property32(connection_.get(), window, frameExtentsAtom_, XCB_ATOM_CARDINAL);
    if (extents.size() == 4)
        frame.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    return frame;
}

std::optional<QRect> X11Screen::windowFrameAt(const QPoint &rootPosition) const
{
    // A missing stacking list gives no clients and so nothing.
    const auto clients = property32(connection_.get(), root_, stackingAtom_, XCB_ATOM_WINDOW);
    // Bottom to top: the last window that holds the point is the one seen there.
    for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
        const auto frame = frameOf(*it);
        if (frame && frame->contains(rootPosition))
            return frame;
    }
    return std::nullopt;
}

} // namespace screencapture

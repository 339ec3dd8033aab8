/*
 * Reads and steers a top-level widget's native X window through XCB: where its inside lies in
 * root-window pixels, the decorations the window manager draws, its WM_NORMAL_HINTS size hints and
 * its pixels. The event tests take the toolkit's native event and answer only for events about the
 * widget's own native window. Queries go over the toolkit's own connection or over an
 * X11Connection made within the call, and the calls that make requests flush them before
 * returning. A widget without a native window yet maps to XCB_WINDOW_NONE, which the calls test
 * before asking the server.
 */
#include "platform/native_frame.h"

#include "platform/randr_monitors.h"
#include "platform/x11_connection.h"
#include "platform/xcb_reply.h"

#include <QSysInfo>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {
namespace {

xcb_window_t nativeWindow(const QWidget &window)
{
    // Tested before winId(), which would create a native window for a widget that has none; asking
    // where a window is must not create one.
    return window.testAttribute(Qt::WA_WState_Created) ? static_cast<xcb_window_t>(window.winId())
                                                       : xcb_window_t{XCB_WINDOW_NONE};
}

} // namespace

std::optional<QRect> currentFrame(const QWidget &window)
{
    xcb_connection_t *connection = qtX11Connection();
    const xcb_window_t id = nativeWindow(window);
    if (!connection || id == XCB_WINDOW_NONE)
        return std::nullopt;
    // Gives the size of the inside, border excluded, and the root; its own x and y are relative to
    // the parent, which under a reparenting window manager is the frame.
    const auto geometry = ownReply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return std::nullopt;
    // Translating the inside's origin to the root gives its place whatever its parents: a window
    // at 5,30 in a frame at 100,200 lands at 105,230.
    const auto place = ownReply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!place)
        return std::nullopt;
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

std::optional<QRect> configuredFrame(const QWidget &window, const QByteArray &eventType, const void *message)
{
    // The toolkit hands over xcb events under this type name; any other type, or a null message,
    // is not an X event.
    if (eventType != "xcb_generic_event_t" || !message)
        return std::nullopt;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The low seven bits are the event code; the top bit only marks an event that a client sent
    // with SendEvent.
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
        return std::nullopt;
    const auto *configure = static_cast<const xcb_configure_notify_event_t *>(message);
    if (configure->window != nativeWindow(window))
        return std::nullopt;
    // The window manager's own notice gives root coordinates; the server's, those within the
    // frame that the window manager put around the window.
    if (event->response_type & 0x80)
        return QRect(configure->x, configure->y, configure->width, configure->height);
    // Costs two round trips, but gives root pixels where the notice's own x and y would not.
    return currentFrame(window);
}

bool mappedNotice(const QWidget &window, const QByteArray &eventType, const void *message)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
        return false;
    const xcb_window_t id = nativeWindow(window);
    return id != XCB_WINDOW_NONE && static_cast<const xcb_map_notify_event_t *>(message)->window == id;
}

namespace {

// The frame that a reparenting window manager put the window in: the window's ancestor that is a
// child of the root window, with its border; nothing while the window is the root's own child.
std::optional<QMargins> frameFromParent(const X11Connection &x, xcb_window_t id)
{
    // Walks up from the window until a parent is the root: the last window reached is its
    // top-level ancestor, the frame when a window manager reparented it.
    xcb_window_t frame = id;
    for (;;) {
        const auto tree = ownReply(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), frame), nullptr));
        // A failed query, or the root itself having no parent, gives nothing.
        if (!tree || tree->parent == XCB_WINDOW_NONE)
            return std::nullopt;
        if (tree->parent == tree->root)
            break;
        frame = tree->parent;
    }
    if (frame == id)
        return std::nullopt;
    const auto inside = ownReply(xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), id), nullptr));
    // The frame is the root's child, so its x and y are already root pixels.
    const auto outside = ownReply(xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), frame), nullptr));
    if (!inside || !outside)
        return std::nullopt;
    const auto place = ownReply(
        xcb_translate_coordinates_reply(x.get(), xcb_translate_coordinates(x.get(), id, outside->root, 0, 0), nullptr));
    if (!place)
        return std::nullopt;
    // The frame's place is that of its border's outer corner, in the root's pixels.
    const QRect outer(outside->x, outside->y, outside->width + 2 * outside->border_width,
                      outside->height + 2 * outside->border_width);
    const QRect client(place->dst_x, place->dst_y, inside->width, inside->height);
    // A frame at 100,200 of 820×640 without border, around an inside at 110,230 of 800×600, gives
    // left 10, top 30, right 919 − 909 = 10 and bottom 839 − 829 = 10.
    return QMargins(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                    outer.bottom() - client.bottom());
}

} // namespace

std::optional<QMargins> frameExtents(const QWidget &window)
{
    const xcb_window_t id = nativeWindow(window);
    const X11Connection x;
    if (!x || id == XCB_WINDOW_NONE)
        return std::nullopt;
    // An atom the server does not know reads as XCB_ATOM_NONE; no property is then asked for and
    // the frame is found from the parent.
    const xcb_atom_t extents = x.atom("_NET_FRAME_EXTENTS");
    const auto reply = ownReply(
        extents == XCB_ATOM_NONE
            ? nullptr
            : xcb_get_property_reply(x.get(), xcb_get_property(x.get(), 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // A window manager that publishes nothing of its frames still draws them in a window of its
    // own, around the window.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return frameFromParent(x, id);
    // Left, right, top, bottom.
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, so the property's values are read in the order 0,
    // 2, 1, 3.
    return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
}

QList<QRect> monitorPixels()
{
    const X11Connection x;
    if (!x)
        return {};
    QList<QRect> monitors;
    // Each monitor's rectangle, in the order randrMonitors gives them; their names are dropped.
    for (const RandrMonitor &monitor : randrMonitors(x.get(), x.root()))
        monitors.append(monitor.pixels);
    return monitors;
}

namespace {

// WM_SIZE_HINTS, as ICCCM lays it out: 18 values of 32 bits.
enum SizeHintField : std::size_t {
    Flags,
    X,
    Y,
    Width,
    Height,
    MinW,
    MinH,
    MaxW,
    MaxH,
    IncW,
    IncH,
    // Indexes 11 to 14 hold the aspect ratios, which are carried along untouched; the base size
    // starts at 15.
    BaseW = 15,
    BaseH,
    Gravity
};
// Also the number of 32-bit values asked for and written back.
constexpr std::size_t SizeHintFields = 18;
// Bits of Flags as ICCCM numbers them; bit 128, the aspect ratios, has no name here.
enum SizeHintFlag : std::uint32_t {
    UserPosition = 1,
    UserSize = 2,
    ProgramPosition = 4,
    ProgramSize = 8,
    MinSize = 16,
    MaxSize = 32,
    ResizeStep = 64,
    BaseSize = 256,
    WinGravity = 512,
};

std::array<std::uint32_t, SizeHintFields> sizeHints(const X11Connection &x, xcb_window_t id)
{
    // Zeroed, so a missing property, one of another format, or a shorter one leaves the missing
    // fields at 0.
    std::array<std::uint32_t, SizeHintFields> hints{};
    const auto reply = ownReply(xcb_get_property_reply(
        x.get(), xcb_get_property(x.get(), 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, SizeHintFields),
        nullptr));
    if (!reply || reply->format != 32)
        return hints;
    // The length counts bytes: a property of 15 values gives 60 bytes, 15 values are copied, and
    // BaseW, BaseH and Gravity stay 0.
    const auto count = std::min<std::size_t>(std::size_t(xcb_get_property_value_length(reply.get())) / 4, SizeHintFields);
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    std::copy_n(values, count, hints.begin());
    return hints;
}

} // namespace

namespace {

// The hints that hold the window at that size: its least and its most, which its base size is
// too, by steps of one pixel.
std::array<std::uint32_t, SizeHintFields> holdingAt(std::array<std::uint32_t, SizeHintFields> hints, const QSize &pixels)
{
    const auto width = std::uint32_t(pixels.width()), height = std::uint32_t(pixels.height());
    // ORed in, so flags already set, the gravity bit among them, stay.
    hints[Flags] |= ProgramSize | MinSize | MaxSize | ResizeStep | BaseSize;
    hints[Width] = hints[MinW] = hints[MaxW] = hints[BaseW] = width;
    hints[Height] = hints[MinH] = hints[MaxH] = hints[BaseH] = height;
    hints[IncW] = hints[IncH] = 1;
    return hints;
}

void writeHints(const X11Connection &x, xcb_window_t id, const std::array<std::uint32_t, SizeHintFields> &hints)
{
    // Replace mode writes all 18 values, so fields the property lacked before go out as zeros.
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        SizeHintFields, hints.data());
}

} // namespace

void pinFrame(const QWidget &window, const QRect &pixels)
{
    const xcb_window_t id = nativeWindow(window);
    const X11Connection x;
    if (!x || id == XCB_WINDOW_NONE || pixels.isEmpty())
        return;
    // Read first so that unchanged hints are not written again: each write makes the server send a
    // PropertyNotify, which sizeHintsChanged reports.
    const std::array<std::uint32_t, SizeHintFields> now = sizeHints(x, id);
    std::array<std::uint32_t, SizeHintFields> pinned = holdingAt(now, pixels.size());
    // The flags are set outright rather than ORed: user and program place and size are claimed,
    // and of the old flags only the gravity bit survives, so a set aspect bit is cleared while its
    // values stay.
    pinned[Flags] = UserPosition | UserSize | ProgramPosition | ProgramSize | MinSize | MaxSize | ResizeStep | BaseSize
                    | (now[Flags] & WinGravity);
    pinned[X] = std::uint32_t(pixels.x());
    pinned[Y] = std::uint32_t(pixels.y());
    if (pinned != now)
        writeHints(x, id, pinned);
    // A frame that cannot be read compares unequal to the target, so the request is still sent.
    if (currentFrame(window) != pixels) {
        const std::uint32_t place[] = {std::uint32_t(pixels.x()), std::uint32_t(pixels.y()), std::uint32_t(pixels.width()),
                                       std::uint32_t(pixels.height())};
        // The four values follow the order of the mask bits, x, y, width, height, as the request
        // requires.
        xcb_configure_window(x.get(), id,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             place);
    }
    xcb_flush(x.get());
}

void pinSize(const QWidget &window, const QSize &pixels)
{
    const xcb_window_t id = nativeWindow(window);
    const X11Connection x;
    if (!x || id == XCB_WINDOW_NONE || pixels.isEmpty())
        return;
    const std::array<std::uint32_t, SizeHintFields> now = sizeHints(x, id);
    const std::array<std::uint32_t, SizeHintFields> pinned = holdingAt(now, pixels);
    if (pinned != now)
        writeHints(x, id, pinned);
    // Unlike pinFrame, nothing is sent when the current frame cannot be read.
    if (const std::optional<QRect> frame = currentFrame(window); frame && frame->size() != pixels) {
        const std::uint32_t size[] = {std::uint32_t(pixels.width()), std::uint32_t(pixels.height())};
        xcb_configure_window(x.get(), id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    }
    xcb_flush(x.get());
}

int stepByPixels(const QWidget &window)
{
    const xcb_window_t id = nativeWindow(window);
    const X11Connection x;
    if (!x || id == XCB_WINDOW_NONE)
        return 0;
    std::array<std::uint32_t, SizeHintFields> hints = sizeHints(x, id);
    // No step given, or both steps at most one pixel: the hints are not rewritten.
    if (!(hints[Flags] & ResizeStep) || (hints[IncW] <= 1 && hints[IncH] <= 1))
        return 0;
    // The larger of the two steps is reported: steps of 3 and 3 at 300 % give 3.
    const int step = int(std::max(hints[IncW], hints[IncH]));
    // Only the steps change; the rest goes back as sizeHints read it.
    hints[IncW] = hints[IncH] = 1;
    writeHints(x, id, hints);
    xcb_flush(x.get());
    return step;
}

void resizeFrame(const QWidget &window, const QSize &pixels)
{
    const xcb_window_t id = nativeWindow(window);
    const X11Connection x;
    if (!x || id == XCB_WINDOW_NONE || pixels.isEmpty())
        return;
    // Only the size is asked for; the hints and their resize step stay as they are.
    const std::uint32_t size[] = {std::uint32_t(pixels.width()), std::uint32_t(pixels.height())};
    xcb_configure_window(x.get(), id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(x.get());
}

namespace {

// Whether the window's size hints give a gravity by which the window manager reads a place as
// that of the frame's top-left corner (ICCCM 4.1.2.3: north-west, also when no gravity is given),
// not that of the window's own inside (static).
bool placedByFrameCorner(const X11Connection &x, xcb_window_t id)
{
    // The same bit as WinGravity among the flags.
    constexpr std::uint32_t GravityGiven = 1U << 9;
    constexpr std::uint32_t NorthWest = 1, Static = 10;
    const auto hints = ownReply(xcb_get_property_reply(
        x.get(), xcb_get_property(x.get(), 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr));
    // Hints that cannot be read, or that hold fewer than 18 values, count as north-west, the
    // frame's corner.
    if (!hints || hints->format != 32 || xcb_get_property_value_length(hints.get()) < int(18 * sizeof(std::uint32_t)))
        return true;
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(hints.get()));
    const std::uint32_t gravity = (values[0] & GravityGiven) ? values[17] : NorthWest;
    // Any gravity other than static counts here as the frame's corner, centre and south-east
    // included.
    return gravity != Static;
}

} // namespace

void placeFrame(const QWidget &window, const QRect &pixels)
{
    const xcb_window_t id = nativeWindow(window);
    const X11Connection x;
    if (!x || id == XCB_WINDOW_NONE || pixels.isEmpty())
        return;
    QPoint at = pixels.topLeft();
    // With decorations of left 2 and top 30, an inside wanted at 500,300 is asked for at 498,270;
    // without known extents the place is sent unchanged.
    if (placedByFrameCorner(x, id))
        if (const std::optional<QMargins> decorations = frameExtents(window))
            at -= QPoint(decorations->left(), decorations->top());
    // Width and height are the inside's either way; only the place is shifted.
    const std::uint32_t place[] = {std::uint32_t(at.x()), std::uint32_t(at.y()), std::uint32_t(pixels.width()),
                                   std::uint32_t(pixels.height())};
    xcb_configure_window(x.get(), id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         place);
    xcb_flush(x.get());
}

std::optional<QRect> exposedArea(const QWidget &window, const QByteArray &eventType, const void *message)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return std::nullopt;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_EXPOSE)
        return std::nullopt;
    const auto *expose = static_cast<const xcb_expose_event_t *>(message);
    if (expose->window != nativeWindow(window))
        return std::nullopt;
    // Relative to the window's own origin, as the expose event gives it.
    return QRect(expose->x, expose->y, expose->width, expose->height);
}

void putPixels(const QWidget &window, const QImage &picture, const QPoint &at)
{
    xcb_connection_t *connection = qtX11Connection();
    const xcb_window_t id = nativeWindow(window);
    // The picture's bytes go out as they are, so the host and the server must both put the least
    // significant byte first.
    if (!connection || id == XCB_WINDOW_NONE || picture.isNull() || QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return;
    const xcb_setup_t *setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return;
    const auto geometry = ownReply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    // Only these depths can match the image's rows of one 32-bit word per pixel.
    if (!geometry || (geometry->depth != 24 && geometry->depth != 32))
        return;
    bool wholeWords = false;
    // The server must store this depth at 32 bits a pixel in its images, the size of one converted
    // image pixel.
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        wholeWords = wholeWords || (formats.data->depth == geometry->depth && formats.data->bits_per_pixel == 32);
    if (!wholeWords)
        return;
    // Alpha is kept, premultiplied, only for a window of depth 32.
    const QImage pixels =
        picture.convertToFormat(geometry->depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const auto rowBytes = std::uint32_t(pixels.bytesPerLine());
    // A request holds so many bytes; a taller picture goes in bands of rows.
    const std::uint32_t room = xcb_get_maximum_request_length(connection) * 4 - 64;
    // At least one row per band, even when a single row exceeds the room.
    const int bandRows = std::max(1, int(room / std::max<std::uint32_t>(rowBytes, 1)));
    const xcb_gcontext_t context = xcb_generate_id(connection);
    // Made with no values set, because PutImage needs a graphics context only to copy the pixels.
    xcb_create_gc(connection, context, id, 0, nullptr);
    for (int top = 0; top < pixels.height(); top += bandRows) {
        const int rows = std::min(bandRows, pixels.height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, id, context, std::uint16_t(pixels.width()),
                      std::uint16_t(rows), std::int16_t(at.x()), std::int16_t(at.y() + top), 0, geometry->depth,
                      rowBytes * std::uint32_t(rows), pixels.constScanLine(top));
    }
    // Freed once all bands are queued; the flush then sends them together.
    xcb_free_gc(connection, context);
    xcb_flush(connection);
}

void reconsiderScreen(const QWidget &window)
{
    const xcb_window_t id = nativeWindow(window);
    const std::optional<QRect> frame = currentFrame(window);
    const X11Connection x;
    if (!x || id == XCB_WINDOW_NONE || !frame)
        return;
    // Sent by a client, the notice gives the inside in root-window pixels (ICCCM 4.1.5).
    std::array<char, 32> bytes{};
    xcb_configure_notify_event_t event{};
    // Set without the sent bit, because the server sets it on delivery; configuredFrame then takes
    // x and y as root pixels instead of asking again.
    event.response_type = XCB_CONFIGURE_NOTIFY;
    event.event = id;
    event.window = id;
    event.above_sibling = XCB_WINDOW_NONE;
    event.x = static_cast<int16_t>(frame->x());
    event.y = static_cast<int16_t>(frame->y());
    event.width = static_cast<uint16_t>(frame->width());
    event.height = static_cast<uint16_t>(frame->height());
    static_assert(sizeof event <= sizeof bytes);
    std::memcpy(bytes.data(), &event, sizeof event);
    // Not propagated; the server delivers it to every client that selects StructureNotify on the
    // window itself, the toolkit among them.
    xcb_send_event(x.get(), 0, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY, bytes.data());
    xcb_flush(x.get());
}

bool sizeHintsChanged(const QWidget &window, const QByteArray &eventType, const void *message)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
    // WM_NORMAL_HINTS is a predefined atom, so no lookup is needed.
    return property->atom == XCB_ATOM_WM_NORMAL_HINTS && property->window == nativeWindow(window);
}

} // namespace platform

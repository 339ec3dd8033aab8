#include "x11_screen.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace screencapture {
namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> own(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

unsigned internAtom(xcb_connection_t *connection, const char *name)
{
    const auto reply = own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : unsigned{XCB_ATOM_NONE};
}

// The CARDINAL or WINDOW values of a property, empty when it is missing.
std::vector<std::uint32_t> property32(xcb_connection_t *connection, unsigned window, unsigned atom, unsigned type)
{
    if (atom == XCB_ATOM_NONE)
        return {};
    const auto reply = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, type, 0, 1 << 16), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_visualtype_t *findVisual(const xcb_screen_t &screen, xcb_visualid_t id)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == id)
                return visuals.data;
    return nullptr;
}

xcb_screen_t *screenOf(xcb_connection_t *connection, int number)
{
    auto it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem && i < number; ++i)
        xcb_screen_next(&it);
    return it.rem ? it.data : nullptr;
}

} // namespace

std::unique_ptr<X11Screen> X11Screen::open()
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    if (!screenOf(connection, screenNumber)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11Screen>(new X11Screen(connection, screenNumber));
}

X11Screen::X11Screen(xcb_connection_t *connection, int screenNumber)
    : connection_(connection), screenNumber_(screenNumber)
{
    root_ = screenOf(connection_, screenNumber_)->root;
    stackingAtom_ = internAtom(connection_, "_NET_CLIENT_LIST_STACKING");
    frameExtentsAtom_ = internAtom(connection_, "_NET_FRAME_EXTENTS");
    windowTypeAtom_ = internAtom(connection_, "_NET_WM_WINDOW_TYPE");
    desktopTypeAtom_ = internAtom(connection_, "_NET_WM_WINDOW_TYPE_DESKTOP");
}

X11Screen::~X11Screen() { xcb_disconnect(connection_); }

QRect X11Screen::rootGeometry() const
{
    const xcb_screen_t *screen = screenOf(connection_, screenNumber_);
    return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

namespace {

// One row of 32-bit server pixels as 0xffRRGGBB words, each channel rescaled to 8 bits. The
// source and the target may be the same memory.
bool nativeChannels(const xcb_visualtype_t &visual)
{
    return visual.red_mask == 0xFF0000u && visual.green_mask == 0xFF00u && visual.blue_mask == 0xFFu;
}

void convertRow(const std::uint32_t *source, std::uint32_t *target, int width, const xcb_visualtype_t &visual)
{
    // The usual 8-bit channels in the order of the picture's own words: only the unused top
    // byte needs setting.
    if (nativeChannels(visual)) {
        for (int x = 0; x < width; ++x)
            target[x] = source[x] | 0xFF000000u;
        return;
    }
    const auto channel = [](std::uint32_t pixel, std::uint32_t mask) {
        if (mask == 0)
            return 0u;
        const int shift = std::countr_zero(mask);
        const std::uint32_t maximum = mask >> shift;
        return ((pixel & mask) >> shift) * 255u / maximum;
    };
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = source[x];
        target[x] = 0xFF000000u | channel(pixel, visual.red_mask) << 16 | channel(pixel, visual.green_mask) << 8
                    | channel(pixel, visual.blue_mask);
    }
}

void detachSegment(void *memory) { shmdt(memory); }

} // namespace

QImage X11Screen::grabRoot(TopByte topByte) const
{
    const xcb_screen_t *screen = screenOf(connection_, screenNumber_);
    const int width = screen->width_in_pixels;
    const int height = screen->height_in_pixels;
    const xcb_visualtype_t *visual = findVisual(*screen, screen->root_visual);
    if (!visual)
        return {};
    if (QImage shared = grabShared(*visual, topByte); !shared.isNull())
        return shared;

    // Without shared memory (a remote server): the pixels come through the connection, in
    // bands so that no single reply grows beyond what the server allows.
    QImage image(width, height, QImage::Format_RGB32);
    const int bandHeight = std::max(1, (1 << 22) / std::max(1, width));
    for (int top = 0; top < height; top += bandHeight) {
        const int rows = std::min(bandHeight, height - top);
        const auto reply = own(xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, 0, static_cast<std::int16_t>(top),
                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows), ~0u),
            nullptr));
        if (!reply)
            return {};
        const int length = xcb_get_image_data_length(reply.get());
        // The only layout that X servers use for 24 and 32 bit colour: 4 bytes a pixel.
        if (reply->depth < 24 || length < width * rows * 4)
            return {};
        const int stride = length / rows;
        const std::uint8_t *data = xcb_get_image_data(reply.get());
        for (int row = 0; row < rows; ++row)
            convertRow(reinterpret_cast<const std::uint32_t *>(data + std::ptrdiff_t(row) * stride),
                       reinterpret_cast<std::uint32_t *>(image.scanLine(top + row)), width, *visual);
    }
    return image;
}

QImage X11Screen::grabShared(const xcb_visualtype_t &visual, TopByte topByte) const
{
    const auto version = own(xcb_shm_query_version_reply(connection_, xcb_shm_query_version(connection_), nullptr));
    if (!version)
        return {};
    const QRect root = rootGeometry();
    const std::size_t bytes = std::size_t(root.width()) * std::size_t(root.height()) * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return {};
    void *attached = shmat(id, nullptr, 0);
    if (attached == reinterpret_cast<void *>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return {};
    }
    const auto segment = xcb_generate_id(connection_);
    xcb_generic_error_t *error = xcb_request_check(connection_, xcb_shm_attach_checked(connection_, segment, id, 0));
    // Gone with the last detach, whatever way this process ends.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(attached);
        return {};
    }
    const auto reply = own(xcb_shm_get_image_reply(
        connection_,
        xcb_shm_get_image(connection_, root_, 0, 0, static_cast<std::uint16_t>(root.width()),
                          static_cast<std::uint16_t>(root.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0),
        nullptr));
    xcb_shm_detach(connection_, segment);
    xcb_flush(connection_);
    if (!reply || reply->depth < 24 || reply->size < bytes) {
        shmdt(attached);
        return {};
    }
    // The picture lives in the segment itself: fresh memory is slow to come by, and a second
    // copy of the screen would double it. Its pages are mapped in one call rather than one
    // fault at a time, which costs far more on a virtual machine.
    madvise(attached, bytes, MADV_POPULATE_WRITE);
    auto *pixels = static_cast<std::uint32_t *>(attached);
    if (topByte == TopByte::Opaque || !nativeChannels(visual))
        for (int row = 0; row < root.height(); ++row)
            convertRow(pixels + std::ptrdiff_t(row) * root.width(), pixels + std::ptrdiff_t(row) * root.width(),
                       root.width(), visual);
    return QImage(static_cast<uchar *>(attached), root.width(), root.height(), root.width() * 4, QImage::Format_RGB32,
                  detachSegment, attached);
}

std::optional<PointerImage> X11Screen::pointer() const
{
    const auto version = own(xcb_xfixes_query_version_reply(
        connection_, xcb_xfixes_query_version(connection_, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    if (!version)
        return std::nullopt;
    const auto cursor = own(xcb_xfixes_get_cursor_image_reply(connection_, xcb_xfixes_get_cursor_image(connection_), nullptr));
    if (!cursor || cursor->width == 0 || cursor->height == 0)
        return std::nullopt;
    QImage image(cursor->width, cursor->height, QImage::Format_ARGB32_Premultiplied);
    const std::uint32_t *pixels = xcb_xfixes_get_cursor_image_cursor_image(cursor.get());
    for (int y = 0; y < cursor->height; ++y)
        std::memcpy(image.scanLine(y), pixels + y * cursor->width, cursor->width * sizeof(std::uint32_t));
    return PointerImage{image, QPoint(cursor->x - cursor->xhot, cursor->y - cursor->yhot)};
}

QPoint X11Screen::pointerPosition() const
{
    const auto reply = own(xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    return reply ? QPoint(reply->root_x, reply->root_y) : QPoint();
}

std::optional<QRect> X11Screen::frameOf(unsigned window) const
{
    const auto attributes = own(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    for (std::uint32_t type : property32(connection_, window, windowTypeAtom_, XCB_ATOM_ATOM))
        if (type == desktopTypeAtom_)
            return std::nullopt;
    const auto geometry = own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    const auto place = own(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !place)
        return std::nullopt;
    QRect frame(place->dst_x, place->dst_y, geometry->width, geometry->height);
    // Left, right, top, bottom: the decorations that the window manager draws around the client.
    const auto extents = property32(connection_, window, frameExtentsAtom_, XCB_ATOM_CARDINAL);
    if (extents.size() == 4)
        frame.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    return frame;
}

std::optional<QRect> X11Screen::windowFrameAt(const QPoint &rootPosition) const
{
    const auto clients = property32(connection_, root_, stackingAtom_, XCB_ATOM_WINDOW);
    // Bottom to top: the last window that holds the point is the one seen there.
    for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
        const auto frame = frameOf(*it);
        if (frame && frame->contains(rootPosition))
            return frame;
    }
    return std::nullopt;
}

} // namespace screencapture

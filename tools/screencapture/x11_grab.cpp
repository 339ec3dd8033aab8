#include "x11_grab.h"
#include "platform/xcb_reply.h"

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

namespace screencapture {
namespace {

xcb_visualtype_t *findVisual(const xcb_screen_t &screen, xcb_visualid_t id)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == id)
                return visuals.data;
    return nullptr;
}

bool nativeChannels(const xcb_visualtype_t &visual)
{
    return visual.red_mask == 0xFF0000u && visual.green_mask == 0xFF00u && visual.blue_mask == 0xFFu;
}

// One row of 32-bit server pixels as 0xffRRGGBB words, each channel rescaled to 8 bits. The
// source and the target may be the same memory.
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

// The root window through a shared memory segment; nothing when the server cannot share one.
std::optional<Words> grabShared(xcb_connection_t *connection, const xcb_screen_t &screen, const xcb_visualtype_t &visual,
                                TopByte topByte)
{
    const auto version =
        platform::ownReply(xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
    if (!version)
        return std::nullopt;
    const int width = screen.width_in_pixels;
    const int height = screen.height_in_pixels;
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return std::nullopt;
    void *attached = shmat(id, nullptr, 0);
    if (attached == reinterpret_cast<void *>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return std::nullopt;
    }
    // Detached with the last owner of the picture, and gone with that detach, whatever way
    // this process ends.
    std::shared_ptr<void> memory(attached, [](void *segment) { shmdt(segment); });
    const auto segment = xcb_generate_id(connection);
    xcb_generic_error_t *error = xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, id, 0));
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        return std::nullopt;
    }
    const auto reply = platform::ownReply(xcb_shm_get_image_reply(
        connection,
        xcb_shm_get_image(connection, screen.root, 0, 0, static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0),
        nullptr));
    xcb_shm_detach(connection, segment);
    xcb_flush(connection);
    if (!reply || reply->depth < 24 || reply->size < bytes)
        return std::nullopt;
    // The picture lives in the segment itself: fresh memory is slow to come by, and a second
    // copy of the screen would double it. Its pages are mapped in one call rather than one
    // fault at a time, which costs far more on a virtual machine.
    madvise(attached, bytes, MADV_POPULATE_WRITE);
    Words words{static_cast<std::uint32_t *>(attached), width, height, width, std::move(memory)};
    if (topByte == TopByte::Opaque || !nativeChannels(visual))
        for (int row = 0; row < height; ++row)
            convertRow(words.data + row * words.stride, words.data + row * words.stride, width, visual);
    return words;
}

} // namespace

void XcbDisconnect::operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }

XcbConnection connectX(int &screenNumber)
{
    XcbConnection connection(xcb_connect(nullptr, &screenNumber));
    if (!connection || xcb_connection_has_error(connection.get()) || !screenOf(connection.get(), screenNumber))
        return nullptr;
    return connection;
}

xcb_screen_t *screenOf(xcb_connection_t *connection, int number)
{
    auto it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem && i < number; ++i)
        xcb_screen_next(&it);
    return it.rem ? it.data : nullptr;
}

std::optional<Words> grabRootWords(xcb_connection_t *connection, int screenNumber, TopByte topByte)
{
    const xcb_screen_t *screen = screenOf(connection, screenNumber);
    if (!screen)
        return std::nullopt;
    const xcb_visualtype_t *visual = findVisual(*screen, screen->root_visual);
    if (!visual)
        return std::nullopt;
    if (auto shared = grabShared(connection, *screen, *visual, topByte))
        return shared;

    // Without shared memory (a remote server): the pixels come through the connection, in
    // bands so that no single reply grows beyond what the server allows.
    const int width = screen->width_in_pixels;
    const int height = screen->height_in_pixels;
    auto buffer = std::make_shared<std::vector<std::uint32_t>>(std::size_t(width) * std::size_t(height));
    Words words{buffer->data(), width, height, width, buffer};
    const int bandHeight = std::max(1, (1 << 22) / std::max(1, width));
    for (int top = 0; top < height; top += bandHeight) {
        const int rows = std::min(bandHeight, height - top);
        const auto reply = platform::ownReply(xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, static_cast<std::int16_t>(top),
                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows), ~0u),
            nullptr));
        if (!reply)
            return std::nullopt;
        const int length = xcb_get_image_data_length(reply.get());
        // The only layout that X servers use for 24 and 32 bit colour: 4 bytes a pixel.
        if (reply->depth < 24 || length < width * rows * 4)
            return std::nullopt;
        const int stride = length / rows;
        const std::uint8_t *data = xcb_get_image_data(reply.get());
        for (int row = 0; row < rows; ++row)
            convertRow(reinterpret_cast<const std::uint32_t *>(data + std::ptrdiff_t(row) * stride),
                       words.data + std::ptrdiff_t(top + row) * words.stride, width, *visual);
    }
    return words;
}

std::optional<PointerWords> pointerWords(xcb_connection_t *connection)
{
    const auto version = platform::ownReply(xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    if (!version)
        return std::nullopt;
    const auto cursor =
        platform::ownReply(xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection), nullptr));
    if (!cursor || cursor->width == 0 || cursor->height == 0)
        return std::nullopt;
    const std::uint32_t *pixels = xcb_xfixes_get_cursor_image_cursor_image(cursor.get());
    PointerWords pointer;
    pointer.argb.assign(pixels, pixels + std::size_t(cursor->width) * cursor->height);
    pointer.width = cursor->width;
    pointer.height = cursor->height;
    pointer.left = cursor->x - cursor->xhot;
    pointer.top = cursor->y - cursor->yhot;
    return pointer;
}

// Done by hand, not with a painter: a painter needs Qt's GUI module, which the whole-screen
// capture never loads.
void drawPointer(const Words &picture, const PointerWords &pointer)
{
    const auto blend = [](std::uint32_t over, std::uint32_t under, std::uint32_t shift) {
        const std::uint32_t alpha = over >> 24;
        const std::uint32_t top = (over >> shift) & 0xFF;
        const std::uint32_t bottom = (under >> shift) & 0xFF;
        const std::uint32_t product = bottom * (255 - alpha) + 128;
        return std::min<std::uint32_t>(255, top + ((product + (product >> 8)) >> 8)) << shift;
    };
    const int left = std::max(0, pointer.left);
    const int right = std::min(picture.width, pointer.left + pointer.width);
    const int top = std::max(0, pointer.top);
    const int bottom = std::min(picture.height, pointer.top + pointer.height);
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t *from = pointer.argb.data() + std::ptrdiff_t(y - pointer.top) * pointer.width;
        std::uint32_t *to = picture.data + std::ptrdiff_t(y) * picture.stride;
        for (int x = left; x < right; ++x) {
            const std::uint32_t over = from[x - pointer.left];
            const std::uint32_t under = to[x];
            to[x] = 0xFF000000u | blend(over, under, 16) | blend(over, under, 8) | blend(over, under, 0);
        }
    }
}

} // namespace screencapture

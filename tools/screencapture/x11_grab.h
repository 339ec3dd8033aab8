#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;
struct xcb_screen_t;

// Taking the X screen's pixels and the pointer's picture with nothing but xcb: the whole-screen
// capture needs no more, and so loads none of Qt's GUI libraries.
namespace screencapture {

struct XcbDisconnect {
    void operator()(xcb_connection_t *connection) const;
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// The server named by DISPLAY and the number of its default screen; null when it cannot be
// reached.
XcbConnection connectX(int &screenNumber);
xcb_screen_t *screenOf(xcb_connection_t *connection, int number);

// What the unused top byte of each pixel holds.
enum class TopByte {
    Opaque,   // 0xFF, as Qt expects of an RGB32 picture that it draws or converts
    AsServed, // whatever the server sent: enough for a picture only encoded, and quicker
};

// Pixels as native 32-bit words 0x??RRGGBB, each channel rescaled to 8 bits.
struct Words {
    std::uint32_t *data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;    // words from one row to the next
    std::shared_ptr<void> memory; // what holds them: a shared memory segment or a buffer
};

// The whole root window: every monitor. Nothing when the server refuses.
std::optional<Words> grabRootWords(xcb_connection_t *connection, int screenNumber, TopByte topByte);

// The pointer's picture, premultiplied ARGB words, and where its top-left corner stands (its
// position less its hot spot), in root-window pixels.
struct PointerWords {
    std::vector<std::uint32_t> argb;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// Nothing when the server lacks the XFixes extension or shows no pointer.
std::optional<PointerWords> pointerWords(xcb_connection_t *connection);

// Lays the pointer over the picture; the picture stays opaque.
void drawPointer(const Words &picture, const PointerWords &pointer);

} // namespace screencapture

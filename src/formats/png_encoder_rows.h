#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

class QIODevice;

// The part of the PNG writer that needs no picture class: rows in memory in, a PNG file out.
// The screenshot command takes the whole screen with it and nothing of Qt's GUI module.
namespace PngEncoder {

// A picture ready to be written: its pixels filtered and compressed, and what the file says
// beside them. Nothing compressed when the picture is null.
struct Pixels {
    int width = 0;
    int height = 0;
    int colourType = 2;           // PNG colour type: 0 grey, 2 RGB, 6 RGBA
    QList<QByteArray> compressed; // the zlib stream of the filtered rows, in pieces
    int dotsPerMeterX = 0;        // the resolution; none written when either is 0
    int dotsPerMeterY = 0;
    QList<std::pair<QString, QString>> texts; // key and text
};

// How the rows in memory are read and what is written of them.
enum class Layout {
    Grey, // native 32-bit words 0x??RRGGBB with R = G = B; written as grey
    Rgb,  // native 32-bit words 0x??RRGGBB, the top byte not read; written as RGB
    Rgba, // bytes R, G, B, A; written as RGBA
};

struct Rows {
    const unsigned char *bits = nullptr; // the first row
    std::ptrdiff_t stride = 0;           // bytes from one row to the next
    int width = 0;
    int height = 0;
    Layout layout = Layout::Rgb;
};

// Grey when every one of these opaque words is a grey, Rgb otherwise.
Layout opaqueLayout(const unsigned char *bits, std::ptrdiff_t stride, int width, int height);

// Filters and compresses the rows on the cores this process may use; the slow part, safe to
// run on any thread. Resolution and texts are left for the caller to fill in.
Pixels compress(const Rows &rows);

// Writes a whole PNG file. False with `error` set when the device refuses a write.
bool write(const Pixels &pixels, QIODevice &device, QString *error = nullptr);

// How many threads may run at once for this process: its CPU affinity mask, not the
// machine's core count.
int usableCores();

} // namespace PngEncoder

#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <utility>

class QIODevice;

// A PNG writer tuned for screen pictures: quick filters and a light compression level, the
// rows compressed in bands on the cores the process may use. An opaque picture is written
// without an alpha channel, a grey one as grey. Shared by the screenshot command and the
// capture window.
namespace PngEncoder {

// A picture ready to be written: its pixels filtered and compressed, and what the file says
// beside them. Nothing compressed when the picture is null.
struct Pixels {
    int width = 0;
    int height = 0;
    int colourType = 2;    // PNG colour type: 0 grey, 2 RGB, 6 RGBA
    QList<QByteArray> compressed; // the zlib stream of the filtered rows, in pieces
    int dotsPerMeterX = 0; // the resolution; none written when either is 0
    int dotsPerMeterY = 0;
    QList<std::pair<QString, QString>> texts; // key and text
};

// Filters and compresses the pixels, and takes the picture's resolution and texts; the slow
// part, safe to run on any thread.
Pixels compress(const QImage &image);

// Writes a whole PNG file. False with `error` set when the device refuses a write.
bool write(const Pixels &pixels, QIODevice &device, QString *error = nullptr);

// compress() then write(). Pictures of 16 bits a channel go through Qt's own writer so that
// they keep their depth.
bool write(const QImage &image, QIODevice &device, QString *error = nullptr);

// True when no pixel is even partly transparent.
bool isOpaque(const QImage &image);

// How many threads may run at once for this process: its CPU affinity mask, not the
// machine's core count.
int usableCores();

} // namespace PngEncoder

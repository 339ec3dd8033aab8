#pragma once
#include "formats/png_encoder_rows.h"

#include <QImage>

class QIODevice;

// A PNG writer tuned for screen pictures: quick filters and a light compression level, the
// rows compressed in bands on the cores the process may use. An opaque picture is written
// without an alpha channel, a grey one as grey. Shared by the screenshot command and the
// capture window.
namespace PngEncoder {

// Filters and compresses the pixels, and takes the picture's resolution and texts; the slow
// part, safe to run on any thread.
Pixels compress(const QImage &image);

// compress() then write(). Pictures of 16 bits a channel go through Qt's own writer so that
// they keep their depth.
bool write(const QImage &image, QIODevice &device, QString *error = nullptr);

// True when no pixel is even partly transparent.
bool isOpaque(const QImage &image);

} // namespace PngEncoder

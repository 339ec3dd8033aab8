/*
 * Turns a QImage into the rows that the band compressor takes, and writes them as a PNG. A picture
 * with any transparent pixel is converted to RGBA bytes; an opaque one stays in 32-bit words,
 * which opaqueLayout scans to write as RGB or grey. compress keeps any converted copy alive in
 * Source while the rows point into it, then adds resolution and texts. Deep-colour formats skip
 * all this and go to Qt's writer.
 */
#include "formats/png_encoder.h"

#include <QImageWriter>

namespace PngEncoder {
namespace {

// The picture as 32-bit words, converted only when it is in another format.
QImage wordsOf(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: // read only where opaque, so the same words
        return image;
    default: return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

// The picture's rows in the layout they are written in, and the picture that holds them when
// they had to be converted.
struct Source {
    QImage image;
    Rows rows;
};

Source sourceOf(const QImage &image)
{
    Source source;
    // RGBA8888 puts the bytes in PNG's own order, so each row is copied as it is.
    if (!isOpaque(image)) {
        source.image = image.convertToFormat(QImage::Format_RGBA8888);
        source.rows.layout = Layout::Rgba;
    } else {
        source.image = wordsOf(image);
        source.rows.layout = opaqueLayout(source.image.constBits(), source.image.bytesPerLine(), source.image.width(),
                                          source.image.height());
    }
    // These point into source.image, so the Source must outlive the compression of its rows.
    source.rows.bits = source.image.constBits();
    source.rows.stride = source.image.bytesPerLine();
    source.rows.width = source.image.width();
    source.rows.height = source.image.height();
    return source;
}

bool deepColour(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_Grayscale16:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBX32FPx4:
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied: return true;
    default: return false;
    }
}

} // namespace

bool isOpaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return true;
    const QImage words = wordsOf(image);
    for (int y = 0; y < words.height(); ++y) {
        const auto *pixels = reinterpret_cast<const quint32 *>(words.constScanLine(y));
        // Starting from alpha 0xFF, ANDing every pixel keeps 0xFF only when each alpha byte is
        // 0xFF: one pixel at 0x80 leaves 0x80 and ends the scan.
        quint32 all = 0xFF000000u;
        for (int x = 0; x < words.width(); ++x)
            all &= pixels[x];
        if ((all & 0xFF000000u) != 0xFF000000u)
            return false;
    }
    return true;
}

Pixels compress(const QImage &image)
{
    // An empty Pixels is refused by write as no picture to write.
    if (image.isNull())
        return Pixels{};
    const Source source = sourceOf(image);
    Pixels pixels = compress(source.rows);
    pixels.dotsPerMeterX = image.dotsPerMeterX();
    pixels.dotsPerMeterY = image.dotsPerMeterY();
    for (const QString &key : image.textKeys())
        pixels.texts.append({key, image.text(key)});
    return pixels;
}

bool write(const QImage &image, QIODevice &device, QString *error)
{
    // compress would bring these down to 8 bits a channel.
    if (deepColour(image)) {
        QImageWriter writer(&device, "png");
        if (writer.write(image))
            return true;
        if (error)
            *error = writer.errorString();
        return false;
    }
    return write(compress(image), device, error);
}

} // namespace PngEncoder

#include "formats/pict_writer.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace PictWriter {

namespace {

constexpr int FileHeaderSize = 512;
constexpr std::uint16_t OpVersion = 0x0011;
constexpr std::uint16_t OpHeader = 0x0C00;
constexpr std::uint16_t OpDefHilite = 0x001E;
constexpr std::uint16_t OpClip = 0x0001;
constexpr std::uint16_t OpDirectBitsRect = 0x009A;
constexpr std::uint16_t OpEnd = 0x00FF;
constexpr int DefaultDpi = 72;

class BigEndianOut {
public:
    explicit BigEndianOut(QByteArray &out) : out_(out) {}
    void u8(std::uint8_t value) { out_.append(static_cast<char>(value)); }
    void u16(std::uint16_t value)
    {
        u8(static_cast<std::uint8_t>(value >> 8));
        u8(static_cast<std::uint8_t>(value));
    }
    void u32(std::uint32_t value)
    {
        u16(static_cast<std::uint16_t>(value >> 16));
        u16(static_cast<std::uint16_t>(value));
    }
    void rect(int top, int left, int bottom, int right)
    {
        u16(static_cast<std::uint16_t>(top));
        u16(static_cast<std::uint16_t>(left));
        u16(static_cast<std::uint16_t>(bottom));
        u16(static_cast<std::uint16_t>(right));
    }
    // 16.16 fixed point.
    void fixed(int whole) { u32(static_cast<std::uint32_t>(whole) << 16); }
    void bytes(QByteArrayView data) { out_.append(data.data(), data.size()); }

private:
    QByteArray &out_;
};

int dpiOf(int dotsPerMeter)
{
    const auto dpi = static_cast<int>(std::lround(dotsPerMeter * 0.0254));
    return dpi > 0 && dpi <= 0x7FFF ? dpi : DefaultDpi;
}

// The pixmap width that holds a band of this many columns. Readers part ways on two rules: when a
// line is stored unpacked (QuickDraw: under 8 row bytes, so one pixel; some readers: under 8
// bytes of red, green and blue, so up to two) and when a line's packed length takes two bytes
// (QuickDraw: over 250 row bytes, from 63 pixels; some readers: over 200 bytes of components,
// from 67). A band in either gap is held in a wider pixmap, the last pixel repeated, of which
// only the band's own columns are copied into the picture.
int storedWidth(int width)
{
    if (width < 3)
        return 3;
    if (width >= 63 && width <= 66)
        return 67;
    return width;
}

// One band of columns [left, left + width) of the picture, as a DirectBitsRect opcode.
void writeBand(BigEndianOut &out, const QImage &image, int left, int width, int hDpi, int vDpi)
{
    const int height = image.height();
    const int stored = storedWidth(width);
    const int rowBytes = stored * 4;
    out.u16(OpDirectBitsRect);
    out.u32(0x000000FF); // base address placeholder of a direct pixmap
    out.u16(static_cast<std::uint16_t>(0x8000 | rowBytes));
    out.rect(0, left, height, left + stored); // bounds
    out.u16(0);                               // pixmap version
    out.u16(4);                               // pack type: components packed apart
    out.u32(0);                               // pack size
    out.fixed(hDpi);
    out.fixed(vDpi);
    out.u16(16);                             // direct pixels
    out.u16(32);                             // bits a pixel
    out.u16(3);                              // components: red, green, blue
    out.u16(8);                              // bits a component
    out.u32(0);                              // plane bytes
    out.u32(0);                              // colour table
    out.u32(0);                              // reserved
    out.rect(0, left, height, left + width); // source
    out.rect(0, left, height, left + width); // destination
    out.u16(0);                              // copy mode

    QByteArray planes(3 * stored, '\0');
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y)) + left;
        for (int x = 0; x < stored; ++x) {
            const QRgb pixel = line[std::min(x, width - 1)];
            planes[x] = static_cast<char>(qRed(pixel));
            planes[stored + x] = static_cast<char>(qGreen(pixel));
            planes[2 * stored + x] = static_cast<char>(qBlue(pixel));
        }
        const QByteArray packed = packBits(planes);
        if (rowBytes > 250)
            out.u16(static_cast<std::uint16_t>(packed.size()));
        else
            out.u8(static_cast<std::uint8_t>(packed.size()));
        out.bytes(packed);
    }
}

} // namespace

QByteArray packBits(QByteArrayView bytes)
{
    QByteArray out;
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    qsizetype literalStart = 0;
    auto flushLiteral = [&](qsizetype end) {
        while (literalStart < end) {
            const qsizetype count = std::min<qsizetype>(128, end - literalStart);
            out.append(static_cast<char>(count - 1));
            out.append(bytes.data() + literalStart, count);
            literalStart += count;
        }
    };
    while (i < size) {
        qsizetype run = 1;
        while (i + run < size && run < 128 && bytes[i + run] == bytes[i])
            ++run;
        if (run >= 3) {
            flushLiteral(i);
            out.append(static_cast<char>(1 - run));
            out.append(bytes[i]);
            i += run;
            literalStart = i;
        } else {
            i += run;
        }
    }
    flushLiteral(size);
    return out;
}

QByteArray encode(const QImage &source)
{
    if (source.isNull() || source.width() > MaxSide || source.height() > MaxSide)
        return {};
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const int width = image.width();
    const int height = image.height();
    const int hDpi = dpiOf(image.dotsPerMeterX());
    const int vDpi = dpiOf(image.dotsPerMeterY());

    QByteArray file(FileHeaderSize, '\0');
    BigEndianOut out(file);
    out.u16(0); // picture size, set below
    out.rect(0, 0, height, width);
    out.u16(OpVersion);
    out.u16(0x02FF);
    out.u16(OpHeader);
    out.u16(0xFFFE); // extended version 2 header
    out.u16(0);
    out.fixed(hDpi);
    out.fixed(vDpi);
    out.rect(0, 0, height, width);
    out.u32(0);
    out.u16(OpDefHilite);
    out.u16(OpClip);
    out.u16(10);
    out.rect(0, 0, height, width);
    for (int left = 0; left < width; left += MaxBandWidth) {
        writeBand(out, image, left, std::min(MaxBandWidth, width - left), hDpi, vDpi);
        if ((file.size() - FileHeaderSize) % 2 != 0)
            out.u8(0); // opcodes start on even offsets
    }
    out.u16(OpEnd);

    // The size field keeps only the low 16 bits; readers take the real size from the file.
    const auto pictureSize = static_cast<std::uint16_t>(file.size() - FileHeaderSize);
    qToBigEndian(pictureSize, file.data() + FileHeaderSize);
    return file;
}

} // namespace PictWriter

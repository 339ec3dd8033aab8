/*
 * Decodes a TGA file's bytes into an ARGB32 picture. The little-endian header is checked for type,
 * depth and area first, then the colour map is read, then the pixels, raw or run-length packed,
 * each placed by the descriptor's orientation bits. A ByteReader that runs out of bytes throws
 * ShortFile, which ends the decode as a damaged file. Every picture gets the default resolution.
 */
#include "formats/tga_reader.h"

#include "formats/byte_reader.h"

#include <vector>

namespace TgaReader {

namespace {

using PictureResult::Failure;
using PictureResult::Result;

// Unpacks 15/16-bit colour: red in bits 10–14, green in 5–9, blue in 0–4, with the top bit
// ignored. Each five-bit channel is widened by repeating its top bits, so 31 becomes 248|7 = 255
// and 16 becomes 128|4 = 132.
QRgb fiveBits(unsigned v)
{
    auto five = [](unsigned c) { return static_cast<int>((c << 3) | (c >> 2)); };
    return qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
}

} // namespace

Result decode(QByteArrayView data)
{
    ByteReader in(data, ByteReader::Order::Little);
    try {
        const int idLength = in.u8();
        const int mapType = in.u8();
        const int imageType = in.u8();
        const int mapFirst = in.u16();
        const int mapLength = in.u16();
        const int mapEntryBits = in.u8();
        in.skip(4); // origin
        const int width = in.u16();
        const int height = in.u16();
        const int depth = in.u8();
        const int descriptor = in.u8();
        const int kind = imageType & 7; // 1 colour-mapped, 2 true-colour, 3 greyscale
        const bool packed = (imageType & 8) != 0;
        // Only bits 0, 1 and 3 may be set, so types 1–3 and their packed forms 9–11 pass; type 0
        // (no picture) fails on its kind.
        const bool typeKnown = (kind >= 1 && kind <= 3) && (imageType & ~0x0B) == 0;
        if (!typeKnown || mapType > 1 || (kind == 1 && mapType != 1))
            return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::TgaHeaderType, imageType));
        const bool depthKnown = (kind == 2 && (depth == 15 || depth == 16 || depth == 24 || depth == 32))
                                || (kind == 3 && (depth == 8 || depth == 16)) || (kind == 1 && (depth == 8 || depth == 16));
        if (!depthKnown)
            return PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::TgaPixelBits, depth));
        if (width == 0 || height == 0)
            return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::NoArea));
        const QSize size(width, height);
        if (PictureResult::tooLarge(size, 4))
            return PictureResult::tooLargeResult(size, 4);

        in.skip(idLength);
        std::vector<QRgb> map;
        if (mapType == 1) {
            if (mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
                return PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::TgaColourMap, mapEntryBits));
            // The map is sized from entry 0 so that a pixel's index reads it directly; entries
            // below mapFirst stay black. A map with a true-colour or greyscale picture is still
            // read, which moves the reader past it.
            map.assign(std::size_t(mapFirst) + std::size_t(mapLength), qRgb(0, 0, 0));
            for (int i = 0; i < mapLength; ++i) {
                QRgb colour;
                if (mapEntryBits <= 16) {
                    colour = fiveBits(in.u16());
                } else {
                    const int b = in.u8(), g = in.u8(), r = in.u8();
                    colour = mapEntryBits == 32 ? qRgba(r, g, b, in.u8()) : qRgb(r, g, b);
                }
                map[std::size_t(mapFirst) + std::size_t(i)] = colour;
            }
        }

        // The low four descriptor bits count attribute bits per pixel; when there are none, the
        // extra byte of 32-bit or 16-bit greyscale pixels is ignored and the pixel is opaque.
        const bool alpha = (descriptor & 0x0F) != 0;
        const int pixelBytes = (depth + 7) / 8;
        auto pixelFrom = [&](const std::uint8_t *p) -> QRgb {
            if (kind == 1) {
                const std::size_t index = pixelBytes == 1 ? p[0] : std::size_t(p[0] | p[1] << 8);
                return index < map.size() ? map[index] : qRgb(0, 0, 0);
            }
            if (kind == 3)
                return qRgba(p[0], p[0], p[0], depth == 16 && alpha ? p[1] : 255);
            if (pixelBytes == 2)
                return fiveBits(unsigned(p[0] | p[1] << 8));
            return qRgba(p[2], p[1], p[0], pixelBytes == 4 && alpha ? p[3] : 255);
        };

        const qint64 count = qint64(width) * height;
        // The fewest bytes that can hold the pixels: a file cut short is refused before its
        // picture takes any memory.
        const qint64 fewest = packed ? (count + 127) / 128 * (1 + pixelBytes) : count * pixelBytes;
        if (in.remaining() < fewest)
            throw ByteReader::ShortFile{};
        QImage picture(size, QImage::Format_ARGB32);
        if (picture.isNull())
            return PictureResult::tooLargeResult(size, 4);
        // Bit 5 set means rows run from the top; clear means the first row is the bottom one. Bit
        // 4 set means columns run right to left.
        const bool topFirst = (descriptor & 0x20) != 0;
        const bool rightFirst = (descriptor & 0x10) != 0;
        qint64 done = 0;
        auto put = [&](QRgb colour) {
            // The running count gives the position: width 4 and done 6 give row 1, column 2;
            // bottom-first with height 3 puts that row at y = 1.
            const int row = static_cast<int>(done / width);
            const int column = static_cast<int>(done % width);
            const int y = topFirst ? row : height - 1 - row;
            const int x = rightFirst ? width - 1 - column : column;
            reinterpret_cast<QRgb *>(picture.scanLine(y))[x] = colour;
            ++done;
        };
        while (done < count) {
            if (!packed) {
                put(pixelFrom(in.bytes(pixelBytes).data()));
                continue;
            }
            const int header = in.u8();
            // A packet is cut at the picture's last pixel, so a packet that claims more writes
            // nothing past it and reads no pixels beyond it.
            const qint64 length = std::min<qint64>((header & 0x7F) + 1, count - done);
            if (header & 0x80) {
                const QRgb colour = pixelFrom(in.bytes(pixelBytes).data());
                for (qint64 k = 0; k < length; ++k)
                    put(colour);
            } else {
                for (qint64 k = 0; k < length; ++k)
                    put(pixelFrom(in.bytes(pixelBytes).data()));
            }
        }
        return PictureResult::succeeded(std::move(picture), PictureResult::DefaultDpi, PictureResult::DefaultDpi);
    } catch (const ByteReader::ShortFile &) {
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::FileStopsShort));
    }
}

} // namespace TgaReader

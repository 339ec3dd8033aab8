#include "formats/stored_resolution.h"

#include "formats/byte_reader.h"

namespace StoredResolution {

namespace {

bool inPng(ByteReader &in)
{
    in.skip(8); // signature
    while (!in.atEnd()) {
        const std::uint32_t length = in.u32();
        const std::uint32_t type = in.u32();
        if (type == 0x70485973) { // "pHYs": x, y, then the unit, 1 for metres
            in.skip(8);
            return in.u8() == 1;
        }
        if (type == 0x49444154 || type == 0x49454E44) // "IDAT", "IEND": it comes before the pixels or not at all
            return false;
        in.skip(qint64(length) + 4);
    }
    return false;
}

bool inJpeg(ByteReader &in)
{
    in.skip(2); // start of image
    while (!in.atEnd()) {
        if (in.u8() != 0xFF)
            return false;
        const int marker = in.u8();
        if (marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        const int length = in.u16();
        if (marker == 0xE0 && length >= 14) {
            const auto id = in.bytes(5);
            if (QByteArrayView(reinterpret_cast<const char *>(id.data()), 5) != QByteArrayView("JFIF\0", 5))
                return false;
            in.skip(2); // version
            const int units = in.u8();
            const int x = in.u16();
            const int y = in.u16();
            return (units == 1 || units == 2) && x > 0 && y > 0;
        }
        if (marker == 0xDA || length < 2) // the pixels start: Qt reads no density after them
            return false;
        in.skip(length - 2);
    }
    return false;
}

bool inBmp(ByteReader &in)
{
    in.skip(14);
    const std::uint32_t headerSize = in.u32();
    if (headerSize < 40)
        return false;
    in.skip(20);
    return static_cast<std::int32_t>(in.u32()) > 0 && static_cast<std::int32_t>(in.u32()) > 0;
}

bool inTiff(QByteArrayView file)
{
    const bool little = file.startsWith("II");
    ByteReader in(file, little ? ByteReader::Order::Little : ByteReader::Order::Big);
    in.skip(4);
    in.seek(in.u32());
    const int entries = in.u16();
    bool hasX = false;
    int unit = 2; // inches when the tag is absent
    for (int i = 0; i < entries; ++i) {
        const int tag = in.u16();
        const int type = in.u16();
        in.u32(); // count
        if (tag == 282)
            hasX = true;
        if (tag == 296)
            unit = type == 3 ? in.u16() : 2;
        in.seek(in.pos() + (tag == 296 && type == 3 ? 2 : 4));
    }
    return hasX && unit != 1;
}

} // namespace

bool present(QByteArrayView file, const QByteArray &format)
{
    try {
        if (format == "png") {
            ByteReader in(file);
            return inPng(in);
        }
        if (format == "jpeg") {
            ByteReader in(file);
            return inJpeg(in);
        }
        if (format == "bmp") {
            ByteReader in(file, ByteReader::Order::Little);
            return inBmp(in);
        }
        if (format == "tiff")
            return inTiff(file);
    } catch (const ByteReader::ShortFile &) {
    }
    return false;
}

} // namespace StoredResolution

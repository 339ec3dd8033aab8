#include "formats/cut_short.h"

#include "formats/byte_reader.h"

namespace CutShort {

namespace {

const Reason stopsShort = Reasons::make(ReasonCode::DataStopsShort);

bool isRestart(int marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Walks the segments; after a scan, its entropy-coded data up to the next marker. Bytes between
// segments that are not a marker are skipped, as the decoder skips them.
bool jpegWhole(QByteArrayView file)
{
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(file.data());
    const qsizetype n = file.size();
    qsizetype at = 2; // start of image
    while (true) {
        while (at < n && bytes[at] != 0xFF)
            ++at;
        while (at < n && bytes[at] == 0xFF) // fill bytes
            ++at;
        if (at >= n)
            return false;
        const int marker = bytes[at++];
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || isRestart(marker))
            continue;
        if (at + 2 > n)
            return false;
        const qsizetype length = bytes[at] << 8 | bytes[at + 1];
        at += length;
        if (at > n)
            return false;
        if (marker != 0xDA)
            continue;
        // The scan's data: a marker is 0xFF followed by anything but 0 (a stuffed byte), a
        // restart marker or another fill byte.
        while (at + 1 < n) {
            if (bytes[at] == 0xFF && bytes[at + 1] != 0 && bytes[at + 1] != 0xFF && !isRestart(bytes[at + 1]))
                break;
            ++at;
        }
        if (at + 1 >= n)
            return false;
    }
}

void skipSubBlocks(ByteReader &in)
{
    for (int length = in.u8(); length != 0; length = in.u8())
        in.skip(length);
}

void skipColourTable(ByteReader &in, int flags)
{
    if (flags & 0x80)
        in.skip(3 << ((flags & 7) + 1));
}

// The header, then extensions, up to the end of the first picture's data. A file whose blocks
// make no sense is left to the decoder, which refuses it with its own words.
Reason gifReason(QByteArrayView file)
{
    ByteReader in(file, ByteReader::Order::Little);
    try {
        in.skip(10); // signature, version, screen size
        const int flags = in.u8();
        in.skip(2);
        skipColourTable(in, flags);
        while (true) {
            const int block = in.u8();
            if (block == 0x21) {
                in.skip(1); // label
                skipSubBlocks(in);
            } else if (block == 0x2C) {
                in.skip(8); // position and size
                skipColourTable(in, in.u8());
                in.skip(1); // code size
                skipSubBlocks(in);
                return {};
            } else {
                return {};
            }
        }
    } catch (const ByteReader::ShortFile &) {
        return stopsShort;
    }
}

struct BmpHeader {
    qint64 dataOffset = 0;
    qint64 width = 0;
    qint64 height = 0; // without its sign: a negative height only says that rows go down
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
};

enum : std::uint32_t { BmpRgb = 0, BmpRle8 = 1, BmpRle4 = 2, BmpBitfields = 3, BmpAlphaBitfields = 6 };

BmpHeader bmpHeader(ByteReader &in)
{
    BmpHeader h;
    in.skip(10);
    h.dataOffset = in.u32();
    const std::uint32_t headerSize = in.u32();
    if (headerSize == 12) { // the OS/2 core header
        h.width = in.u16();
        h.height = in.u16();
        in.skip(2);
        h.bitsPerPixel = in.u16();
        return h;
    }
    h.width = static_cast<std::int32_t>(in.u32());
    const std::int32_t height = static_cast<std::int32_t>(in.u32());
    h.height = height < 0 ? -qint64(height) : height;
    in.skip(2);
    h.bitsPerPixel = in.u16();
    h.compression = in.u32();
    return h;
}

// Run-length data ends with its end-of-picture code, or once every row has been ended.
bool rleWhole(ByteReader &in, const BmpHeader &h)
{
    const bool four = h.compression == BmpRle4;
    qint64 row = 0;
    while (row < h.height) {
        const int count = in.u8();
        const int value = in.u8();
        if (count != 0)
            continue; // a run of one value
        if (value == 0) {
            ++row;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            in.skip(1);
            row += in.u8();
        } else {
            const int bytes = four ? (value + 1) / 2 : value;
            in.skip(bytes + (bytes & 1)); // padded to a whole number of words
        }
    }
    return true;
}

Reason bmpReason(QByteArrayView file)
{
    ByteReader in(file, ByteReader::Order::Little);
    BmpHeader h;
    try {
        h = bmpHeader(in);
    } catch (const ByteReader::ShortFile &) {
        return Reasons::make(ReasonCode::HeaderStopsShort);
    }
    if (h.width <= 0 || h.height <= 0 || h.dataOffset > file.size())
        return h.dataOffset > file.size() ? stopsShort : Reason();
    if (h.compression == BmpRle8 || h.compression == BmpRle4) {
        try {
            in.seek(h.dataOffset);
            return rleWhole(in, h) ? Reason() : stopsShort;
        } catch (const ByteReader::ShortFile &) {
            return stopsShort;
        }
    }
    if (h.compression != BmpRgb && h.compression != BmpBitfields && h.compression != BmpAlphaBitfields)
        return {}; // embedded JPEG or PNG, or unknown: the decoder says what it makes of it
    const qint64 rowBytes = (h.width * h.bitsPerPixel + 31) / 32 * 4;
    if (rowBytes <= 0)
        return {};
    // Compared by division: the product of two header fields may be beyond any file.
    return (file.size() - h.dataOffset) / rowBytes < h.height ? stopsShort : Reason();
}

int tiffTypeSize(int type)
{
    switch (type) {
    case 3:
    case 8: return 2; // short
    case 4:
    case 9:
    case 11: return 4; // long, float
    case 5:
    case 10:
    case 12: return 8; // rationals, double
    default: return 1; // bytes, text
    }
}

// Every value of the first directory, and every strip or tile that it lists, lies within the
// file. A directory that cannot be read is left to the decoder.
Reason tiffReason(QByteArrayView file)
{
    ByteReader in(file, file.startsWith("II") ? ByteReader::Order::Little : ByteReader::Order::Big);
    try {
        in.skip(4);
        in.seek(in.u32());
        const int entries = in.u16();
        struct Field {
            int type = 0;
            qint64 count = 0;
            qsizetype valuesAt = 0;
        };
        Field offsets, counts;
        for (int i = 0; i < entries; ++i) {
            const int tag = in.u16();
            Field field;
            field.type = in.u16();
            field.count = in.u32();
            field.valuesAt = in.pos();
            const qint64 bytes = field.count * tiffTypeSize(field.type);
            if (bytes > 4) {
                field.valuesAt = in.u32();
                if (field.valuesAt + bytes > file.size())
                    return stopsShort;
            } else {
                in.skip(4);
            }
            if (tag == 273 || tag == 324) // strip or tile offsets
                offsets = field;
            if (tag == 279 || tag == 325) // their byte counts
                counts = field;
        }
        if (offsets.count == 0 || offsets.count != counts.count)
            return {};
        ByteReader at(file, file.startsWith("II") ? ByteReader::Order::Little : ByteReader::Order::Big);
        auto value = [&at](const Field &field, qint64 index) -> qint64 {
            at.seek(field.valuesAt);
            at.skip(index * (field.type == 3 ? 2 : 4));
            return field.type == 3 ? at.u16() : at.u32();
        };
        for (qint64 i = 0; i < offsets.count; ++i) {
            if (value(offsets, i) + value(counts, i) > file.size())
                return stopsShort;
        }
        return {};
    } catch (const ByteReader::ShortFile &) {
        return {};
    }
}

} // namespace

Reason reason(QByteArrayView file, const QByteArray &format)
{
    if (format == "jpeg")
        return jpegWhole(file) ? Reason() : stopsShort;
    if (format == "gif")
        return gifReason(file);
    if (format == "bmp")
        return bmpReason(file);
    if (format == "tiff")
        return tiffReason(file);
    return {};
}

} // namespace CutShort

#include "formats/stored_resolution.h"

#include "formats/byte_reader.h"
#include "formats/picture_result.h"

#include <cmath>
#include <functional>

namespace StoredResolution {

namespace {

// Walks a JPEG's segments up to the start of the pixels, handing each one's marker and content
// (without its length field) to visit until it returns true. A broken marker ends the walk.
void forEachJpegSegment(ByteReader &in, const std::function<bool(int, QByteArrayView)> &visit)
{
    in.skip(2); // start of image
    while (!in.atEnd()) {
        if (in.u8() != 0xFF)
            return;
        const int marker = in.u8();
        if (marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        const int length = in.u16();
        if (marker == 0xDA || length < 2) // the pixels start: no density is read after them
            return;
        const auto content = in.bytes(length - 2);
        if (visit(marker, QByteArrayView(reinterpret_cast<const char *>(content.data()), qsizetype(content.size()))))
            return;
    }
}

constexpr int ExifInches = 2;
constexpr int ExifCentimetres = 3;
constexpr double MetresPerInch = 0.0254;
// JFIF holds 16-bit densities; more is no resolution but damage.
constexpr double MostDotsPerMeter = 65535 / MetresPerInch;

struct ExifFields {
    std::optional<double> x; // in the block's unit
    std::optional<double> y;
    int unit = ExifInches;
};

constexpr int Short = 3, Long = 4, Rational = 5, SignedRational = 10;

// A resolution's value, from a RATIONAL or, as ImageMagick also reads it, an SRATIONAL; nothing
// when it is no positive number (a zero denominator included), which leaves that axis at the
// default. Throws ShortFile when the value lies outside the block.
std::optional<double> resolution(ByteReader &tiff, int type, std::uint32_t offset)
{
    tiff.seek(offset);
    const std::uint32_t numerator = tiff.u32();
    const std::uint32_t denominator = tiff.u32();
    if (denominator == 0)
        return std::nullopt;
    const double value = type == SignedRational ? double(std::int32_t(numerator)) / double(std::int32_t(denominator))
                                                : double(numerator) / double(denominator);
    if (!(value > 0))
        return std::nullopt;
    return value;
}

// The resolution fields of the first IFD of a TIFF structure (the EXIF block's content). What
// was read whole before damage counts, as ImageMagick reads it: an IFD that names more entries
// than the block holds keeps those it holds, and an entry whose value lies outside the block is
// passed over.
ExifFields exifFields(QByteArrayView tiffBytes)
{
    ExifFields fields;
    const bool little = tiffBytes.startsWith("II");
    if (!little && !tiffBytes.startsWith("MM"))
        return fields;
    ByteReader tiff(tiffBytes, little ? ByteReader::Order::Little : ByteReader::Order::Big);
    try {
        tiff.skip(2);
        if (tiff.u16() != 42)
            return fields;
        tiff.seek(tiff.u32());
        const int entries = tiff.u16();
        for (int i = 0; i < entries; ++i) {
            const int tag = tiff.u16();
            const int type = tiff.u16();
            const std::uint32_t count = tiff.u32();
            const qsizetype value = tiff.pos();
            const std::uint32_t field = tiff.u32();
            if ((tag == 282 || tag == 283) && (type == Rational || type == SignedRational) && count >= 1) {
                try {
                    (tag == 282 ? fields.x : fields.y) = resolution(tiff, type, field);
                } catch (const ByteReader::ShortFile &) {
                }
            } else if (tag == 296 && (type == Short || type == Long) && count >= 1) {
                tiff.seek(value);
                fields.unit = type == Short ? tiff.u16() : int(std::min<std::uint32_t>(tiff.u32(), 0xFFFF));
            }
            tiff.seek(value + 4);
        }
    } catch (const ByteReader::ShortFile &) {
    }
    return fields;
}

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
    bool found = false;
    // The first APP0 segment decides, whether JFIF or not.
    forEachJpegSegment(in, [&found](int marker, QByteArrayView content) {
        if (marker != 0xE0 || content.size() < 12)
            return false;
        if (!content.startsWith(QByteArrayView("JFIF\0", 5)))
            return true;
        ByteReader jfif(content);
        jfif.skip(7); // name, version
        const int units = jfif.u8();
        const int x = jfif.u16();
        const int y = jfif.u16();
        found = (units == 1 || units == 2) && x > 0 && y > 0;
        return true;
    });
    return found;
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

std::optional<DotsPerMeter> jpegExif(QByteArrayView file)
{
    std::optional<ExifFields> fields;
    try {
        ByteReader in(file);
        forEachJpegSegment(in, [&fields](int marker, QByteArrayView content) {
            if (marker != 0xE1 || !content.startsWith(QByteArrayView("Exif\0\0", 6)))
                return false; // XMP and others share the marker
            fields = exifFields(content.sliced(6));
            return true;
        });
    } catch (const ByteReader::ShortFile &) {
        return std::nullopt;
    }
    if (!fields || (!fields->x && !fields->y))
        return std::nullopt;
    double metresPerUnit = 0;
    if (fields->unit == ExifInches)
        metresPerUnit = MetresPerInch;
    else if (fields->unit == ExifCentimetres)
        metresPerUnit = 0.01;
    else
        return std::nullopt;
    const double defaultDpm = PictureResult::DefaultDpi / MetresPerInch;
    const double x = fields->x ? *fields->x / metresPerUnit : defaultDpm;
    const double y = fields->y ? *fields->y / metresPerUnit : defaultDpm;
    const DotsPerMeter dpm{int(std::lround(std::min(x, MostDotsPerMeter + 1))),
                           int(std::lround(std::min(y, MostDotsPerMeter + 1)))};
    if (dpm.x < 1 || dpm.y < 1 || dpm.x > MostDotsPerMeter || dpm.y > MostDotsPerMeter)
        return std::nullopt;
    return dpm;
}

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

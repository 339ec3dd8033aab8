/*
 * Decodes BMP files of 16 bits a pixel, and those of 32 bits with channel masks, from bytes in
 * memory. decode reads the header through a little-endian ByteReader, leaves every other kind of
 * BMP to Qt by returning nothing, and builds a Channel for each mask. Each file pixel is split
 * into its four channel values, each stretched to 0..255, and written as an ARGB32 pixel. A read
 * past the end of the bytes throws ShortFile, which ends as a damaged result.
 */
#include "formats/bmp_bitfields.h"

#include "formats/byte_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace BmpBitfields {

namespace {

using PictureResult::Failure;
using PictureResult::Result;

// The header's compression values that this reader accepts.
enum : std::uint32_t { BmpRgb = 0, BmpBitfields = 3, BmpAlphaBitfields = 6 };

// One channel's place in a pixel and the table that stretches its values to 0..255.
class Channel {
public:
    Channel() = default;
    explicit Channel(std::uint32_t mask) : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0)
    {
        // The shift is the mask's count of trailing zero bits, so its run starts at bit 0 here.
        const std::uint32_t top = mask >> shift_;
        // Only masks of contiguous bits make sense; others are read through their lowest run.
        const int bits = std::min(std::countr_one(top), 16);
        // For mask 0x001F: five bits, so max_ is 31.
        max_ = bits ? (1u << bits) - 1 : 0;
    }
    bool present() const { return max_ != 0; }
    int of(std::uint32_t pixel) const
    {
        if (max_ == 0)
            return 0;
        const std::uint32_t v = ((pixel & mask_) >> shift_) & max_;
        // Rounded to the nearest value: a 5-bit 31 gives (7905 + 15) / 31 = 255, and 16 gives 132.
        return static_cast<int>((v * 255 + max_ / 2) / max_);
    }

private:
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    std::uint32_t max_ = 0;
};

} // namespace

std::optional<Result> decode(QByteArrayView file)
{
    ByteReader in(file, ByteReader::Order::Little);
    try {
        in.skip(10);
        const qint64 dataOffset = in.u32();
        const std::uint32_t headerSize = in.u32();
        if (headerSize < 40)
            return std::nullopt;
        const std::int32_t width = static_cast<std::int32_t>(in.u32());
        const std::int32_t rawHeight = static_cast<std::int32_t>(in.u32());
        in.skip(2); // planes
        const int bits = in.u16();
        const std::uint32_t compression = in.u32();
        const bool masked = compression == BmpBitfields || compression == BmpAlphaBitfields;
        // Only 16 bits with no compression or masks, or 32 bits with masks, are read here.
        if (!(bits == 16 && (compression == BmpRgb || masked)) && !(bits == 32 && masked))
            return std::nullopt;
        in.skip(4); // size of the pixel data
        const std::int32_t dotsPerMeterX = static_cast<std::int32_t>(in.u32());
        const std::int32_t dotsPerMeterY = static_cast<std::int32_t>(in.u32());

        // With no masks given, 5-5-5 bits and no alpha, so every pixel is opaque.
        std::array<std::uint32_t, 4> masks{0x7C00, 0x03E0, 0x001F, 0}; // 5 bits each when none is given
        if (masked) {
            // Right after the first 40 bytes of the header: inside the larger headers, after the plain one.
            in.seek(54);
            // A 52-byte header holds only three masks; a header of 56 or more, or one shorter than
            // 52 with alpha bitfields, gives a fourth.
            const bool withAlpha = headerSize >= 56 || (headerSize < 52 && compression == BmpAlphaBitfields);
            for (int i = 0; i < (withAlpha ? 4 : 3); ++i)
                masks[std::size_t(i)] = in.u32();
        }
        const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
        if (!red.present() && !green.present() && !blue.present())
            return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::BmpNoChannels));

        // The smallest int32 is refused because negating it would overflow.
        if (width <= 0 || rawHeight == 0 || rawHeight == std::numeric_limits<std::int32_t>::min())
            return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::NoArea));
        const int height = rawHeight < 0 ? -rawHeight : rawHeight;
        const QSize size(width, height);
        if (PictureResult::tooLarge(size, 4))
            return PictureResult::tooLargeResult(size, 4);
        // Rows are padded to whole 4-byte words: a width of 3 at 16 bits gives (48 + 31) / 32 * 4
        // = 8 bytes.
        const qint64 rowBytes = (qint64(width) * bits + 31) / 32 * 4;
        in.seek(dataOffset);
        // Divided rather than multiplied, so a large height cannot overflow.
        if (in.remaining() / rowBytes < height)
            return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::DataStopsShort));

        QImage picture(size, QImage::Format_ARGB32);
        // A null image here means the memory could not be allocated.
        if (picture.isNull())
            return PictureResult::tooLargeResult(size, 4);
        const int step = bits / 8;
        for (int row = 0; row < height; ++row) {
            const auto source = in.bytes(rowBytes);
            // Rows go up the picture unless the height is negative.
            auto *out = reinterpret_cast<QRgb *>(picture.scanLine(rawHeight < 0 ? row : height - 1 - row));
            for (int x = 0; x < width; ++x) {
                const std::uint8_t *p = source.data() + std::size_t(x) * std::size_t(step);
                // Bytes are taken low first; a 16-bit pixel uses two of them.
                const std::uint32_t pixel = step == 2
                                                ? std::uint32_t(p[0] | p[1] << 8)
                                                : std::uint32_t(p[0] | p[1] << 8 | p[2] << 16) | std::uint32_t(p[3]) << 24;
                out[x] = qRgba(red.of(pixel), green.of(pixel), blue.of(pixel), alpha.present() ? alpha.of(pixel) : 255);
            }
        }
        // A zero or negative stored resolution falls back to the default dpi.
        if (dotsPerMeterX <= 0 || dotsPerMeterY <= 0)
            return PictureResult::succeeded(std::move(picture), PictureResult::DefaultDpi, PictureResult::DefaultDpi);
        Result result = PictureResult::succeeded(std::move(picture), 0, 0);
        result.picture.setDotsPerMeterX(dotsPerMeterX);
        result.picture.setDotsPerMeterY(dotsPerMeterY);
        return result;
    } catch (const ByteReader::ShortFile &) {
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::DataStopsShort));
    }
}

} // namespace BmpBitfields

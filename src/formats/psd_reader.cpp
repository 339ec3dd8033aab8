/*
 * Decodes the merged picture of a version-1 Photoshop file into an ARGB32 QImage. decode checks
 * the header and refuses what it cannot read with a Reason, skips the colour mode data and the
 * layers, takes the resolution from the image resources through readResolution, then reads the
 * channels one whole plane after another, each row raw or PackBits-packed, and writes every sample
 * into one byte of its pixel. A read past the end throws ByteReader::ShortFile, which is caught at
 * the bottom of decode and becomes FileStopsShort.
 */
#include "formats/psd_reader.h"

#include "formats/byte_reader.h"
#include "formats/packbits.h"

#include <cmath>
#include <vector>

namespace PsdReader {

namespace {

using PictureResult::Failure;
using PictureResult::Result;

constexpr int ResolutionResource = 0x03ED;
constexpr int ModeGrey = 1;
constexpr int ModeRgb = 3;

struct Resolution {
    int h = 0;
    int v = 0;
};

// The image resources: blocks of "8BIM", an id, a padded Pascal name and padded data.
Resolution readResolution(ByteReader &in, qint64 length)
{
    Resolution found;
    // The resources are walked with a reader of their own; reading the whole block from `in` first
    // leaves `in` at the next section however the walk below ends.
    ByteReader section(QByteArrayView(reinterpret_cast<const char *>(in.bytes(length).data()), length));
    // 12 bytes is the smallest resource: signature 4, id 2, an empty name with its pad 2, size 4.
    while (section.remaining() >= 12) {
        if (section.u32() != 0x3842494D) // "8BIM"
            break;
        const int id = section.u16();
        const int nameLength = section.u8();
        // A name of 0 bytes skips 1 pad byte (2 with its length byte); a name of 3 bytes skips 3
        // (4 in all).
        section.skip(nameLength + ((nameLength + 1) % 2)); // the name and its length byte fill an even count
        const qint64 size = section.u32();
        // A size past the end of the section ends the walk; the resolution found so far is kept.
        if (size > section.remaining())
            break;
        const qsizetype dataStart = section.pos();
        if (id == ResolutionResource && size >= 16) {
            // Pixels per inch as 16.16 fixed point, whatever unit the user sees.
            found.h = static_cast<int>(std::lround(section.u32() / 65536.0));
            // Skips the two 16-bit unit fields that follow the horizontal value.
            section.skip(4);
            found.v = static_cast<int>(std::lround(section.u32() / 65536.0));
        }
        // Going back to where the data starts makes the skip below the same whether or not the
        // resolution was read.
        section.seek(dataStart);
        // Data is padded to an even size: a size of 5 skips 6, but never past the section's end.
        section.skip(std::min<qint64>(size + (size % 2), section.remaining()));
    }
    return found;
}

} // namespace

bool looksLikePsd(QByteArrayView data) { return data.startsWith("8BPS"); }

Result decode(QByteArrayView data)
{
    ByteReader in(data);
    try {
        if (!looksLikePsd(data))
            return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PsdNoSignature));
        in.skip(4);
        const int version = in.u16();
        // Version 2 is the large-document layout, refused as unsupported rather than as damage.
        if (version == 2)
            return PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::PsdLargeDocument));
        if (version != 1)
            return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PsdVersion, version));
        // Six reserved bytes.
        in.skip(6);
        const int channels = in.u16();
        const std::uint32_t height = in.u32();
        const std::uint32_t width = in.u32();
        const int depth = in.u16();
        const int mode = in.u16();
        // These bounds keep the casts to int below in range.
        if (channels < 1 || channels > 56 || width < 1 || height < 1 || width > 300000 || height > 300000)
            return PictureResult::failed(Failure::Damaged,
                                         Reasons::make(ReasonCode::PsdChannelSize, channels, width, height));
        const QSize size(static_cast<int>(width), static_cast<int>(height));
        if (mode != ModeRgb && mode != ModeGrey)
            return PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::PsdColourMode, mode), size);
        if (depth != 8 && depth != 16)
            return PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::PsdChannelBits, depth), size);
        const int colourChannels = mode == ModeRgb ? 3 : 1;
        if (channels < colourChannels)
            return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PsdChannels, channels));
        // The size is checked at 4 bytes a pixel before any section is read or memory taken.
        if (PictureResult::tooLarge(size, 4))
            return PictureResult::tooLargeResult(size, 4);

        in.skip(in.u32()); // colour mode data
        // The length is read first, then handed over as the resources' length.
        const Resolution dpi = readResolution(in, in.u32());
        in.skip(in.u32()); // layers and masks
        const int compression = in.u16();
        if (compression != 0 && compression != 1)
            return PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::PsdCompression, compression),
                                         size);

        const bool withAlpha = channels > colourChannels;
        const int used = colourChannels + (withAlpha ? 1 : 0);
        const std::size_t sampleBytes = depth / 8;
        // A 16-bit row 100 pixels wide takes 200 bytes.
        const std::size_t rowLength = std::size_t(width) * sampleBytes;
        std::vector<std::uint16_t> packedLengths;
        // The file must hold the rows that are read before the picture takes any memory.
        qint64 dataBytes = qint64(used) * height * qint64(rowLength);
        if (compression == 1) {
            // One length for every row of every channel, the unused channels' too.
            packedLengths.resize(std::size_t(channels) * height);
            for (auto &length : packedLengths)
                length = in.u16();
            dataBytes = 0;
            for (std::size_t i = 0; i < std::size_t(used) * height; ++i) {
                // A packed byte gives at most 64 bytes (a run of 128 in two).
                if (qint64(packedLengths[i]) * 64 < qint64(rowLength))
                    return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PackedRowShort));
                dataBytes += packedLengths[i];
            }
        }
        // Thrown so that the catch below reports it like any other short read.
        if (in.remaining() < dataBytes)
            throw ByteReader::ShortFile{};
        QImage picture(size, QImage::Format_ARGB32);
        if (picture.isNull())
            return PictureResult::tooLargeResult(size, 4);
        // Opaque black, so a file without an alpha channel gives opaque pixels.
        picture.fill(qRgba(0, 0, 0, 255));
        std::vector<std::uint8_t> row(rowLength);
        for (int channel = 0; channel < used; ++channel) {
            // Which byte of an ARGB32 pixel (blue, green, red, alpha in memory order) the channel fills.
            const int shift = channel == colourChannels ? 24 : (colourChannels == 1 ? -1 : 16 - 8 * channel);
            for (std::uint32_t y = 0; y < height; ++y) {
                if (compression == 1) {
                    const auto packed = in.bytes(packedLengths[std::size_t(channel) * height + y]);
                    // unpack's count below the row length means the packed row gave too few bytes.
                    if (PackBits::unpack(packed, row) < rowLength)
                        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PackedRowShort));
                } else {
                    const auto raw = in.bytes(static_cast<qint64>(rowLength));
                    std::copy(raw.begin(), raw.end(), row.begin());
                }
                auto *out = reinterpret_cast<QRgb *>(picture.scanLine(static_cast<int>(y)));
                for (std::uint32_t x = 0; x < width; ++x) {
                    const std::uint8_t *sample = row.data() + std::size_t(x) * sampleBytes;
                    // The high byte of a 16-bit sample, rounded.
                    const std::uint32_t value =
                        sampleBytes == 1 ? sample[0] : (((sample[0] << 8) | sample[1]) * 255u + 32767u) / 65535u;
                    if (shift < 0)
                        out[x] = (out[x] & 0xFF000000u) | value << 16 | value << 8 | value;
                    else
                        out[x] = (out[x] & ~(0xFFu << shift)) | value << shift;
                }
            }
        }
        // A file without a resolution resource passes 0 for both.
        return PictureResult::succeeded(std::move(picture), dpi.h, dpi.v);
    } catch (const ByteReader::ShortFile &) {
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::FileStopsShort));
    }
}

} // namespace PsdReader

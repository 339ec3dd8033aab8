#include "formats/pict_reader.h"

#include "formats/byte_reader.h"
#include "formats/packbits.h"

#include <QPainter>
#include <QRect>
#include <QVector>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <vector>

namespace PictReader {

namespace {

using PictureResult::Failure;
using PictureResult::Result;

constexpr int FileHeaderSize = 512;

// A refusal on the way, carried up to decode().
struct Refusal {
    Failure failure;
    Reason detail;
    QSize size;
};

[[noreturn]] void damaged(Reason why) { throw Refusal{Failure::Damaged, std::move(why), {}}; }

QString opcodeText(unsigned opcode)
{
    return QStringLiteral("0x") + QString::number(opcode, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

int versionAt(QByteArrayView data, qsizetype base)
{
    if (data.size() < base + 14)
        return 0;
    const auto at = [&](qsizetype i) { return static_cast<std::uint8_t>(data[base + i]); };
    if (at(10) == 0x00 && at(11) == 0x11 && at(12) == 0x02 && at(13) == 0xFF)
        return 2;
    if (at(10) == 0x11 && at(11) == 0x01)
        return 1;
    return 0;
}

// QuickDraw rectangles are top, left, bottom, right.
QRect readRect(ByteReader &in)
{
    const int top = in.i16();
    const int left = in.i16();
    const int bottom = in.i16();
    const int right = in.i16();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int dpiOfFixed(std::uint32_t fixed) { return static_cast<int>(std::lround(fixed / 65536.0)); }

struct PixMapFields {
    int packType = 0;
    int hDpi = 0;
    int vDpi = 0;
    int pixelSize = 1;
    int cmpCount = 1;
};

PixMapFields readPixMapFields(ByteReader &in)
{
    PixMapFields pm;
    in.u16(); // version
    pm.packType = in.u16();
    in.u32(); // pack size
    pm.hDpi = dpiOfFixed(in.u32());
    pm.vDpi = dpiOfFixed(in.u32());
    in.u16(); // pixel type
    pm.pixelSize = in.u16();
    pm.cmpCount = in.u16();
    in.u16(); // component size
    in.u32(); // plane bytes
    in.u32(); // colour table handle
    in.u32(); // reserved
    return pm;
}

// The table as 256 colours by index, black where it names none, which `named` tells apart.
std::vector<QRgb> readColourTable(ByteReader &in, std::bitset<256> &named)
{
    in.u32(); // seed
    const int flags = in.u16();
    const int count = in.i16() + 1;
    if (count < 0 || count > 256)
        damaged(Reasons::make(ReasonCode::ColourTable, count));
    std::vector<QRgb> table(256, qRgb(0, 0, 0));
    for (int i = 0; i < count; ++i) {
        const int value = in.u16();
        const int red = in.u16() >> 8;
        const int green = in.u16() >> 8;
        const int blue = in.u16() >> 8;
        // A device table lists its colours in order; the others give each colour's index.
        const int index = (flags & 0x8000) ? i : (value & 0xFF);
        table[static_cast<std::size_t>(index)] = qRgb(red, green, blue);
        named.set(static_cast<std::size_t>(index));
    }
    return table;
}

void skipRegion(ByteReader &in)
{
    const int size = in.u16();
    if (size < 10)
        damaged(Reasons::make(ReasonCode::Region, size));
    in.skip(size - 2);
}

// One drawing session: the page and the pixels drawn on it so far.
class Page {
public:
    explicit Page(QRect frame) : frame_(frame) {}

    void setDpi(int h, int v)
    {
        hDpi_ = h;
        vDpi_ = v;
    }
    bool hasDpi() const { return hDpi_ > 0 && vDpi_ > 0; }
    void setFrame(QRect frame) { frame_ = frame; }

    // Draws the source part of a decoded bitmap into the destination part of the page.
    void draw(const QImage &bits, QRect bounds, QRect src, QRect dst)
    {
        ensurePage();
        const QRect from = src.translated(-bounds.topLeft()).intersected(bits.rect());
        const QRect to = dst.translated(-frame_.topLeft());
        if (from.isEmpty() || to.isEmpty())
            return;
        if (from.size() == to.size()) {
            const QRect clipped = to.intersected(page_.rect());
            for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
                const auto *source = reinterpret_cast<const QRgb *>(bits.constScanLine(from.top() + y - to.top()));
                auto *target = reinterpret_cast<QRgb *>(page_.scanLine(y));
                for (int x = clipped.left(); x <= clipped.right(); ++x)
                    target[x] = source[from.left() + x - to.left()];
            }
        } else {
            QPainter painter(&page_);
            painter.drawImage(to, bits, from);
        }
        drawn_ = true;
    }

    Result finish()
    {
        if (!drawn_)
            return PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::PictVectorOnly));
        return PictureResult::succeeded(std::move(page_), hasDpi() ? hDpi_ : PictureResult::DefaultDpi,
                                        hasDpi() ? vDpi_ : PictureResult::DefaultDpi);
    }

    // Refuses a bitmap whose decoding would take more than the limit.
    static void checkSize(QRect bounds)
    {
        if (bounds.width() <= 0 || bounds.height() <= 0)
            damaged(Reasons::make(ReasonCode::BitmapNoArea));
        if (PictureResult::tooLarge(bounds.size(), 4))
            throw Refusal{Failure::TooLarge, Reason{}, bounds.size()};
    }

private:
    void ensurePage()
    {
        if (!page_.isNull())
            return;
        if (frame_.width() <= 0 || frame_.height() <= 0)
            damaged(Reasons::make(ReasonCode::FrameNoArea));
        if (PictureResult::tooLarge(frame_.size(), 4))
            throw Refusal{Failure::TooLarge, Reason{}, frame_.size()};
        page_ = QImage(frame_.size(), QImage::Format_ARGB32);
        if (page_.isNull())
            throw Refusal{Failure::TooLarge, Reason{}, frame_.size()};
        page_.fill(Qt::white);
    }

    QRect frame_;
    QImage page_;
    int hDpi_ = 0;
    int vDpi_ = 0;
    bool drawn_ = false;
};

// The bytes of one scan line, unpacked into `line` (at least `needed` bytes must come out).
void readLine(ByteReader &in, int rowBytes, bool packed, std::vector<std::uint8_t> &line, std::size_t needed,
              int unitBytes = 1)
{
    if (!packed) {
        const auto raw = in.bytes(static_cast<qint64>(needed));
        std::copy(raw.begin(), raw.end(), line.begin());
        return;
    }
    const int count = rowBytes > 250 ? in.u16() : in.u8();
    const auto data = in.bytes(count);
    if (PackBits::unpack(data, std::span(line.data(), needed), unitBytes) < needed)
        damaged(Reasons::make(ReasonCode::ScanLineShort));
}

// Where the opcodes start and how they are read.
struct Layout {
    qsizetype base = 0; // the picture's start: version 2 opcodes lie on even offsets from it
    int version = 2;
};

// True when what follows is the start of an opcode that the reader knows.
bool opcodeFollows(ByteReader in, const Layout &layout)
{
    try {
        unsigned op = 0;
        if (layout.version == 2) {
            if ((in.pos() - layout.base) % 2 != 0)
                in.skip(1);
            op = in.u16();
        } else {
            op = in.u8();
        }
        return op == 0x00FF || op == 0x0001 || op == 0x001E || op == 0x00A0 || op == 0x00A1
               || (op >= 0x0090 && op <= 0x009B && op != 0x0092 && op != 0x0093 && op != 0x0094 && op != 0x0095
                   && op != 0x0096 && op != 0x0097);
    } catch (const ByteReader::ShortFile &) {
        return false;
    }
}

// The pixels of one bitmap opcode, and whether they look right: an indexed pixel whose colour
// is missing from the table suggests that its rows were read the wrong way.
struct Rows {
    QImage bits;
    bool plausible = true;
};

// QuickDraw stores rows of under 8 bytes unpacked, yet some writers pack them all the same. When
// such rows read unpacked are not followed by an opcode, or show colours that the table lacks,
// they are read again as packed; when that is no better, the unpacked reading stands.
template <typename Decode>
QImage readRows(ByteReader &in, const Layout &layout, int rowBytes, bool packable, Decode decode)
{
    if (!packable)
        return decode(false).bits;
    if (rowBytes >= 8)
        return decode(true).bits;
    const qsizetype start = in.pos();
    Rows unpacked;
    qsizetype unpackedEnd = start;
    try {
        unpacked = decode(false);
        unpackedEnd = in.pos();
        if (unpacked.plausible && opcodeFollows(in, layout))
            return unpacked.bits;
    } catch (const ByteReader::ShortFile &) {
    }
    in.seek(start);
    try {
        Rows packed = decode(true);
        if (unpacked.bits.isNull() || (packed.plausible && opcodeFollows(in, layout)))
            return packed.bits;
    } catch (...) {
        if (unpacked.bits.isNull())
            throw;
    }
    in.seek(unpackedEnd);
    return unpacked.bits;
}

// BitsRect, BitsRgn, PackBitsRect, PackBitsRgn: a 1-bit bitmap, or an indexed pixmap.
void indexedBits(ByteReader &in, const Layout &layout, Page &page, bool packedOpcode, bool withRegion)
{
    const int rowBytesField = in.u16();
    const bool isPixMap = (rowBytesField & 0x8000) != 0;
    const int rowBytes = rowBytesField & 0x3FFF;
    const QRect bounds = readRect(in);
    int pixelSize = 1;
    std::vector<QRgb> colours{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    std::bitset<256> named(0x3); // a bitmap's white and black
    if (isPixMap) {
        const PixMapFields pm = readPixMapFields(in);
        pixelSize = pm.pixelSize;
        if (!page.hasDpi() && pm.hDpi > 0 && pm.vDpi > 0)
            page.setDpi(pm.hDpi, pm.vDpi);
        named.reset();
        colours = readColourTable(in, named);
    }
    if (pixelSize != 1 && pixelSize != 2 && pixelSize != 4 && pixelSize != 8)
        throw Refusal{Failure::Unsupported, Reasons::make(ReasonCode::PictIndexedBits, pixelSize), {}};
    const QRect src = readRect(in);
    const QRect dst = readRect(in);
    in.u16(); // transfer mode
    if (withRegion)
        skipRegion(in);

    Page::checkSize(bounds);
    const int width = bounds.width();
    const std::size_t needed = (std::size_t(width) * pixelSize + 7) / 8;
    if (std::size_t(rowBytes) < needed)
        damaged(Reasons::make(ReasonCode::RowBytes, rowBytes, width));
    const int perByte = 8 / pixelSize;
    const int mask = (1 << pixelSize) - 1;
    auto decode = [&](bool packed) {
        Rows rows{QImage(bounds.size(), QImage::Format_ARGB32), true};
        std::vector<std::uint8_t> line(static_cast<std::size_t>(rowBytes));
        for (int y = 0; y < bounds.height(); ++y) {
            readLine(in, rowBytes, packed, line, packed ? needed : std::size_t(rowBytes));
            auto *out = reinterpret_cast<QRgb *>(rows.bits.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int byte = line[static_cast<std::size_t>(x / perByte)];
                const int shift = 8 - pixelSize * (x % perByte + 1);
                const int index = (byte >> shift) & mask;
                rows.plausible = rows.plausible && named.test(static_cast<std::size_t>(index));
                out[x] = colours[static_cast<std::size_t>(index)];
            }
        }
        return rows;
    };
    page.draw(readRows(in, layout, rowBytes, packedOpcode, decode), bounds, src, dst);
}

// DirectBitsRect, DirectBitsRgn: 16- or 32-bit direct pixels.
void directBits(ByteReader &in, const Layout &layout, Page &page, bool withRegion)
{
    in.u32(); // base address
    const int rowBytes = in.u16() & 0x3FFF;
    const QRect bounds = readRect(in);
    const PixMapFields pm = readPixMapFields(in);
    if (!page.hasDpi() && pm.hDpi > 0 && pm.vDpi > 0)
        page.setDpi(pm.hDpi, pm.vDpi);
    const QRect src = readRect(in);
    const QRect dst = readRect(in);
    in.u16(); // transfer mode
    if (withRegion)
        skipRegion(in);
    if (pm.pixelSize != 16 && pm.pixelSize != 32)
        throw Refusal{Failure::Unsupported, Reasons::make(ReasonCode::PictDirectBits, pm.pixelSize), {}};

    Page::checkSize(bounds);
    const int width = bounds.width();
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t chunky = w * std::size_t(pm.pixelSize / 8);
    if (std::size_t(rowBytes) < chunky)
        damaged(Reasons::make(ReasonCode::RowBytes, rowBytes, width));
    const int components = pm.cmpCount == 4 ? 4 : 3;
    // How a line is stored: chunky as in memory, planes of components, or 3 bytes a pixel.
    enum class Kind { Chunky, Planes, ThreeBytes };
    Kind packedKind = Kind::Chunky;
    std::size_t packedNeeded = chunky;
    bool packable = true;
    if (pm.packType == 1) {
        packable = false;
    } else if (pm.pixelSize == 16) {
        if (pm.packType != 0 && pm.packType != 3)
            throw Refusal{Failure::Unsupported, Reasons::make(ReasonCode::Pict16Packing, pm.packType), {}};
    } else if (pm.packType == 2) {
        packable = false;
    } else if (pm.packType == 0 || pm.packType == 4) {
        packedKind = Kind::Planes;
        packedNeeded = w * std::size_t(components);
    } else {
        throw Refusal{Failure::Unsupported, Reasons::make(ReasonCode::Pict32Packing, pm.packType), {}};
    }
    const bool threeBytes = pm.pixelSize == 32 && pm.packType == 2 && rowBytes >= 8;
    auto decode = [&](bool packed) {
        const Kind kind = packed ? packedKind : (threeBytes ? Kind::ThreeBytes : Kind::Chunky);
        const std::size_t needed = packed ? packedNeeded : (threeBytes ? w * 3 : std::size_t(rowBytes));
        Rows rows{QImage(bounds.size(), QImage::Format_ARGB32), true};
        std::vector<std::uint8_t> line(std::max(needed, std::size_t(rowBytes)));
        for (int y = 0; y < bounds.height(); ++y) {
            readLine(in, rowBytes, packed, line, needed, pm.pixelSize == 16 ? 2 : 1);
            auto *out = reinterpret_cast<QRgb *>(rows.bits.scanLine(y));
            const std::uint8_t *p = line.data();
            for (std::size_t x = 0; x < w; ++x) {
                if (pm.pixelSize == 16) {
                    const int v = p[2 * x] << 8 | p[2 * x + 1];
                    auto five = [](int c) { return (c << 3) | (c >> 2); };
                    out[x] = qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
                } else if (kind == Kind::Planes) {
                    const std::size_t first = components == 4 ? w : 0; // alpha comes first and is not read
                    out[x] = qRgb(p[first + x], p[first + w + x], p[first + 2 * w + x]);
                } else if (kind == Kind::ThreeBytes) {
                    out[x] = qRgb(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
                } else {
                    out[x] = qRgb(p[4 * x + 1], p[4 * x + 2], p[4 * x + 3]);
                }
            }
        }
        return rows;
    };
    page.draw(readRows(in, layout, rowBytes, packable, decode), bounds, src, dst);
}

enum class Step { Done, Next };

// Steps over an opcode that draws lines, shapes or text; false when the opcode is none of those.
bool skipVector(ByteReader &in, unsigned op)
{
    auto skipCounted = [&](int before) {
        in.skip(before);
        in.skip(in.u8());
    };
    if (op >= 0x20 && op <= 0x23) {
        static constexpr int lengths[] = {8, 4, 6, 2};
        in.skip(lengths[op - 0x20]);
    } else if (op == 0x28) {
        skipCounted(4);
    } else if (op == 0x29 || op == 0x2A) {
        skipCounted(1);
    } else if (op == 0x2B) {
        skipCounted(2);
    } else if (op >= 0x30 && op <= 0x5F) {
        // Rectangles, rounded rectangles, ovals: a rectangle, or "the same one again".
        const int kind = op & 0x0F;
        if (kind <= 4)
            in.skip(8);
        else if (kind >= 8 && kind <= 0x0C)
            in.skip(0);
        else
            return false;
    } else if (op >= 0x60 && op <= 0x6C) {
        const int kind = op & 0x0F;
        if (kind <= 4)
            in.skip(12);
        else if (kind >= 8)
            in.skip(4);
        else
            return false;
    } else if ((op >= 0x70 && op <= 0x74) || (op >= 0x80 && op <= 0x84)) {
        skipRegion(in); // a polygon or a region: a size that counts itself
    } else if ((op >= 0x78 && op <= 0x7C) || (op >= 0x88 && op <= 0x8C)) {
        // the same polygon or region again
    } else {
        return false;
    }
    return true;
}

Step opcode(ByteReader &in, unsigned op, const Layout &layout, Page &page)
{
    switch (op) {
    case 0x00: // no operation
    case 0x1C: // hilite mode
    case 0x1E: // default hilite
        return Step::Next;
    case 0xFF: return Step::Done;
    case 0x01: // clip region
        skipRegion(in);
        return Step::Next;
    case 0x03:
    case 0x05:
    case 0x08:
    case 0x0D:
    case 0x15:
    case 0x16:
    case 0xA0: in.skip(2); return Step::Next;
    case 0x04: // text face: one byte
        in.skip(1);
        return Step::Next;
    case 0x06:
    case 0x07:
    case 0x0B:
    case 0x0C:
    case 0x0E:
    case 0x0F: in.skip(4); return Step::Next;
    case 0x02:
    case 0x09:
    case 0x0A:
    case 0x10: in.skip(8); return Step::Next;
    case 0x1A:
    case 0x1B:
    case 0x1D:
    case 0x1F: in.skip(6); return Step::Next;
    case 0x11: // the version again
        in.skip(layout.version == 2 ? 2 : 1);
        return Step::Next;
    case 0x2C:
    case 0x2D:
    case 0x2E: // font name, line justification, glyph state
        in.skip(in.u16());
        return Step::Next;
    case 0xA1: // long comment
        in.u16();
        in.skip(in.u16());
        return Step::Next;
    case 0x0C00: { // picture header of version 2
        const int headerVersion = in.i16();
        if (headerVersion == -2) {
            in.u16();
            const int h = dpiOfFixed(in.u32());
            const int v = dpiOfFixed(in.u32());
            const QRect source = readRect(in);
            in.u32();
            if (h > 0 && v > 0)
                page.setDpi(h, v);
            // Its coordinates are those of the source rectangle, at that resolution.
            if (source.width() > 0 && source.height() > 0)
                page.setFrame(source);
        } else {
            in.skip(22);
        }
        return Step::Next;
    }
    case 0x90:
    case 0x91:
    case 0x98:
    case 0x99: indexedBits(in, layout, page, op >= 0x98, (op & 1) != 0); return Step::Next;
    case 0x9A:
    case 0x9B: directBits(in, layout, page, op == 0x9B); return Step::Next;
    default:
        if (skipVector(in, op))
            return Step::Next;
        throw Refusal{Failure::Unsupported, Reasons::make(ReasonCode::PictOpcode, opcodeText(op)), {}};
    }
}

} // namespace

bool looksLikePict(QByteArrayView data) { return versionAt(data, FileHeaderSize) != 0 || versionAt(data, 0) != 0; }

PictureResult::Result decode(QByteArrayView data)
{
    const qsizetype base = versionAt(data, FileHeaderSize) != 0 ? FileHeaderSize : 0;
    const int version = versionAt(data, base);
    if (version == 0)
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PictNoVersion));
    ByteReader in(data);
    try {
        in.seek(base);
        in.u16(); // picture size: only its low 16 bits, not to be trusted
        Page page(readRect(in));
        in.skip(version == 2 ? 4 : 2);
        for (;;) {
            unsigned op = 0;
            if (version == 2) {
                if ((in.pos() - base) % 2 != 0)
                    in.skip(1);
                op = in.u16();
            } else {
                op = in.u8();
            }
            if (opcode(in, op, {base, version}, page) == Step::Done)
                break;
        }
        return page.finish();
    } catch (const ByteReader::ShortFile &) {
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::FileStopsShort));
    } catch (const Refusal &refusal) {
        return PictureResult::failed(refusal.failure, refusal.detail, refusal.size);
    }
}

} // namespace PictReader

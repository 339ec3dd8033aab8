#include "formats/png_encoder_rows.h"

#include <QIODevice>

#include <zlib.h>

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace PngEncoder {
namespace {

// The match finder's settings. Filtered rows of photos and gradients are full of small values
// that repeat only by chance: short matches cost more than the literals they replace, so
// matches under six bytes are dropped (as for any filtered data), and a short search chain
// finds the long matches of text and flat panels while spending little on noise. On screen
// pictures this is within a per cent or two of the heavy levels at a fraction of their time.
constexpr int CompressionLevel = 5; // the lazy match finder, tuned below
constexpr int GoodLength = 8;
constexpr int MaxLazy = 16;
constexpr int NiceLength = 32;
constexpr int MaxChain = 4; // at least 4: a chain shortened to a quarter must stay above 0
// Below this many pixels a picture is compressed on one thread: starting threads costs more
// than it saves.
constexpr std::int64_t PixelsForThreads = 512 * 1024;
// The rows are compressed in bands of about this many pixels, small enough for the threads to
// share the work evenly. Each band's compressor starts with the window that the previous band
// leaves behind, so a band boundary costs only the end of a deflate block.
constexpr std::int64_t PixelsPerBand = 128 * 1024;
// How much of the preceding data a deflate stream can refer to.
constexpr std::size_t Window = std::size_t(1) << MAX_WBITS;

enum Filter : unsigned char { FilterNone = 0, FilterSub = 1, FilterUp = 2, FilterAverage = 3, FilterPaeth = 4 };

// The rows as PNG stores them.
struct Source {
    Rows rows;
    int bytesPerPixel() const { return rows.layout == Layout::Grey ? 1 : (rows.layout == Layout::Rgb ? 3 : 4); }
    std::ptrdiff_t rowBytes() const { return std::ptrdiff_t(rows.width) * bytesPerPixel(); }

    // One row as PNG stores it.
    void row(int y, unsigned char *out) const
    {
        const unsigned char *line = rows.bits + std::ptrdiff_t(y) * rows.stride;
        const int width = rows.width;
        if (rows.layout == Layout::Rgba) {
            std::memcpy(out, line, std::size_t(width) * 4);
            return;
        }
        const auto *pixels = reinterpret_cast<const std::uint32_t *>(line);
        if (rows.layout == Layout::Grey) {
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<unsigned char>(pixels[x]);
            return;
        }
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[x];
            out[0] = static_cast<unsigned char>(pixel >> 16);
            out[1] = static_cast<unsigned char>(pixel >> 8);
            out[2] = static_cast<unsigned char>(pixel);
            out += 3;
        }
    }
};

// The Paeth predictor in its branch-free form (distances from p = a + b - c), which the
// compiler turns into vector code.
inline int paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    const int ab = pb < pa ? b : a;
    const int abc = pc < std::min(pa, pb) ? c : ab;
    return abc;
}

// The cost of a filtered byte: its distance from zero as a signed byte.
inline unsigned weight(unsigned char v) { return v < 128 ? unsigned(v) : 256u - v; }

// The filtered forms of one row, the filter with the smallest sum of absolute differences
// chosen: the usual heuristic, cheap and close to the best choice for screen content. Each
// filter has a loop of its own, without branches, so that each becomes vector code.
class RowFilter {
public:
    RowFilter(std::ptrdiff_t rowBytes, int bytesPerPixel)
        : bpp_(bytesPerPixel), n_(rowBytes), zeros_(std::size_t(rowBytes), 0)
    {
        for (auto &candidate : candidates_)
            candidate.resize(std::size_t(n_) + 1);
        candidates_[0][0] = FilterNone;
        candidates_[1][0] = FilterSub;
        candidates_[2][0] = FilterUp;
        candidates_[3][0] = FilterAverage;
        candidates_[4][0] = FilterPaeth;
    }

    // `previous` is null for the picture's first row. Returns the filter byte and row.
    const std::vector<unsigned char> &filter(const unsigned char *row, const unsigned char *previous)
    {
        const unsigned char *above = previous ? previous : zeros_.data();
        unsigned char *none = candidates_[0].data() + 1;
        unsigned char *sub = candidates_[1].data() + 1;
        unsigned char *up = candidates_[2].data() + 1;
        unsigned char *average = candidates_[3].data() + 1;
        unsigned char *pae = candidates_[4].data() + 1;
        const std::ptrdiff_t n = n_;
        const int bpp = bpp_;
        std::array<unsigned, Count> cost{};

        for (std::ptrdiff_t i = 0; i < n; ++i) {
            none[i] = row[i];
            cost[0] += weight(row[i]);
        }
        for (std::ptrdiff_t i = 0; i < bpp; ++i) {
            sub[i] = row[i];
            average[i] = static_cast<unsigned char>(row[i] - (above[i] >> 1));
            pae[i] = static_cast<unsigned char>(row[i] - above[i]); // Paeth of (0, b, 0) is b
        }
        for (std::ptrdiff_t i = bpp; i < n; ++i)
            sub[i] = static_cast<unsigned char>(row[i] - row[i - bpp]);
        for (std::ptrdiff_t i = 0; i < n; ++i)
            up[i] = static_cast<unsigned char>(row[i] - above[i]);
        for (std::ptrdiff_t i = bpp; i < n; ++i)
            average[i] = static_cast<unsigned char>(row[i] - ((row[i - bpp] + above[i]) >> 1));
        for (std::ptrdiff_t i = bpp; i < n; ++i)
            pae[i] = static_cast<unsigned char>(row[i] - paeth(row[i - bpp], above[i], above[i - bpp]));
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            cost[1] += weight(sub[i]);
            cost[2] += weight(up[i]);
            cost[3] += weight(average[i]);
            cost[4] += weight(pae[i]);
        }
        const auto best = std::size_t(std::min_element(cost.begin(), cost.end()) - cost.begin());
        return candidates_[best];
    }

private:
    static constexpr std::size_t Count = 5;
    int bpp_;
    std::ptrdiff_t n_;
    std::vector<unsigned char> zeros_;
    std::array<std::vector<unsigned char>, Count> candidates_;
};

// One band of rows compressed as raw deflate data.
struct Band {
    int firstRow = 0;
    int rows = 0;
    bool last = false;
    QByteArray output;
    uLong adler = 1;
    uLong inputBytes = 0;
    bool ok = false;
};

// A compressor that takes band after band; its stream and filter are made once and reset
// between bands, since a fresh deflate state costs a few hundred kilobytes of new memory.
class BandCompressor {
public:
    explicit BandCompressor(const Source &source)
        : source_(source), rowBytes_(source.rowBytes()), previous_(std::size_t(rowBytes_)),
          current_(std::size_t(rowBytes_)), filter_(rowBytes_, source.bytesPerPixel())
    {
        ready_ = deflateInit2(&stream_, CompressionLevel, Z_DEFLATED, -MAX_WBITS, 9, Z_FILTERED) == Z_OK;
    }
    ~BandCompressor()
    {
        if (ready_)
            deflateEnd(&stream_);
    }
    BandCompressor(const BandCompressor &) = delete;
    BandCompressor &operator=(const BandCompressor &) = delete;

    void compress(Band &band)
    {
        // A reset sets the match finder back to the level's settings.
        if (!ready_ || deflateReset(&stream_) != Z_OK
            || deflateTune(&stream_, GoodLength, MaxLazy, NiceLength, MaxChain) != Z_OK)
            return;
        // The band is filtered whole, preceded by the filtered rows that end the band before it:
        // the filters depend only on the picture, so these are the very bytes that the reader
        // will have decompressed just before, and they become this stream's window.
        const std::ptrdiff_t filteredBytes = rowBytes_ + 1;
        const int windowRows = int((std::ptrdiff_t(Window) + filteredBytes - 1) / filteredBytes);
        const int firstFiltered = std::max(0, band.firstRow - windowRows);
        const std::size_t bandBytes = std::size_t(band.rows) * std::size_t(filteredBytes);
        filtered_.resize(std::size_t(band.firstRow + band.rows - firstFiltered) * std::size_t(filteredBytes));
        if (firstFiltered > 0)
            source_.row(firstFiltered - 1, previous_.data());
        unsigned char *out = filtered_.data();
        for (int y = firstFiltered; y < band.firstRow + band.rows; ++y) {
            source_.row(y, current_.data());
            const auto &row = filter_.filter(current_.data(), y > 0 ? previous_.data() : nullptr);
            out = std::copy(row.begin(), row.end(), out);
            std::swap(previous_, current_);
        }
        const unsigned char *input = filtered_.data() + filtered_.size() - bandBytes;
        const std::size_t windowBytes = std::min(Window, filtered_.size() - bandBytes);
        if (windowBytes > 0 && deflateSetDictionary(&stream_, input - windowBytes, uInt(windowBytes)) != Z_OK)
            return;
        band.adler = adler32_z(1, input, bandBytes);
        band.inputBytes = uLong(bandBytes);

        // Room for the worst case, so that deflate never runs out of output space.
        // Left uninitialised: only the part written is ever touched, so the rest costs no memory.
        band.output = QByteArray(std::ptrdiff_t(deflateBound(&stream_, uLong(bandBytes)) + 16), Qt::Uninitialized);
        stream_.next_in = const_cast<Bytef *>(input);
        stream_.avail_in = static_cast<uInt>(bandBytes);
        stream_.next_out = reinterpret_cast<Bytef *>(band.output.data());
        stream_.avail_out = static_cast<uInt>(band.output.size());
        // A band other than the last ends on a byte boundary, so that the bands join into one
        // stream.
        const int flush = band.last ? Z_FINISH : Z_SYNC_FLUSH;
        const int status = deflate(&stream_, flush);
        band.ok = status == (flush == Z_FINISH ? Z_STREAM_END : Z_OK) && stream_.avail_in == 0;
        band.output.resize(band.output.size() - stream_.avail_out);
    }

private:
    const Source &source_;
    std::ptrdiff_t rowBytes_;
    std::vector<unsigned char> previous_;
    std::vector<unsigned char> current_;
    std::vector<unsigned char> filtered_;
    RowFilter filter_;
    z_stream stream_{};
    bool ready_ = false;
};

// Compresses every band on up to `threads` threads, this one included. The bands are handed
// out one at a time rather than split evenly beforehand: screen content compresses at very
// different speeds from one area to the next, and on a busy machine a thread may wait long for
// a core; either way the threads that run take over the bands that are left.
void compressBands(const Source &source, std::vector<Band> &bands, int threads)
{
    std::atomic<std::size_t> next{0};
    const auto work = [&source, &bands, &next] {
        BandCompressor compressor(source);
        for (std::size_t i = next++; i < bands.size(); i = next++)
            compressor.compress(bands[i]);
    };
    std::vector<std::jthread> workers;
    for (int i = 1; i < threads; ++i)
        workers.emplace_back(work);
    work();
}

void appendBE32(QByteArray &bytes, std::uint32_t value)
{
    const char b[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    bytes.append(b, 4);
}

// A chunk whose data is the parts one after the other.
bool writeChunk(QIODevice &device, const char type[4], const QList<QByteArray> &parts)
{
    std::ptrdiff_t length = 0;
    for (const QByteArray &part : parts)
        length += part.size();
    QByteArray head;
    appendBE32(head, static_cast<std::uint32_t>(length));
    head.append(type, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type), 4);
    bool ok = device.write(head) == head.size();
    for (const QByteArray &part : parts) {
        crc = crc32_z(crc, reinterpret_cast<const Bytef *>(part.constData()), std::size_t(part.size()));
        ok = ok && device.write(part) == part.size();
    }
    QByteArray tail;
    appendBE32(tail, static_cast<std::uint32_t>(crc));
    return ok && device.write(tail) == tail.size();
}

bool writeChunk(QIODevice &device, const char type[4], const QByteArray &data)
{
    return writeChunk(device, type, QList<QByteArray>{data});
}

// A text chunk: tEXt for Latin-1 text, iTXt (UTF-8, uncompressed) otherwise.
bool writeText(QIODevice &device, const QString &key, const QString &value)
{
    const QByteArray keyword = key.toLatin1().left(79);
    if (keyword.isEmpty())
        return true;
    QByteArray data = keyword;
    data.append('\0');
    const bool latin1 = std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 256; });
    if (latin1) {
        data.append(value.toLatin1());
        return writeChunk(device, "tEXt", data);
    }
    data.append("\0\0\0\0", 4); // not compressed, no compression method, no language, no translated key
    data.append(value.toUtf8());
    return writeChunk(device, "iTXt", data);
}

} // namespace

int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

Layout opaqueLayout(const unsigned char *bits, std::ptrdiff_t stride, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        const auto *pixels = reinterpret_cast<const std::uint32_t *>(bits + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[x];
            if (((p >> 16) & 0xFF) != (p & 0xFF) || ((p >> 8) & 0xFF) != (p & 0xFF))
                return Layout::Rgb;
        }
    }
    return Layout::Grey;
}

Pixels compress(const Rows &rows)
{
    Pixels pixels;
    if (!rows.bits || rows.width <= 0 || rows.height <= 0)
        return pixels;
    const Source source{rows};
    pixels.width = rows.width;
    pixels.height = rows.height;
    pixels.colourType = rows.layout == Layout::Grey ? 0 : (rows.layout == Layout::Rgb ? 2 : 6);

    const std::int64_t area = std::int64_t(rows.width) * rows.height;
    const int threads = area < PixelsForThreads ? 1 : usableCores();
    const int bandCount =
        threads == 1 ? 1 : int(std::min<std::int64_t>(std::max<std::int64_t>(area / PixelsPerBand, threads), rows.height));
    std::vector<Band> bands(static_cast<std::size_t>(bandCount));
    for (int i = 0; i < bandCount; ++i) {
        Band &band = bands[std::size_t(i)];
        band.firstRow = int(std::int64_t(rows.height) * i / bandCount);
        band.rows = int(std::int64_t(rows.height) * (i + 1) / bandCount) - band.firstRow;
        band.last = i + 1 == bandCount;
    }
    compressBands(source, bands, std::min(threads, bandCount));

    for (const Band &band : bands)
        if (!band.ok)
            return Pixels{};
    // deflate, 32K window, a fast level; the check bits make 0x785e a multiple of 31.
    pixels.compressed.append(QByteArray("\x78\x5e", 2));
    uLong adler = 1;
    for (Band &band : bands) {
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.inputBytes));
        pixels.compressed.append(std::move(band.output));
    }
    QByteArray check;
    appendBE32(check, static_cast<std::uint32_t>(adler));
    pixels.compressed.append(check);
    return pixels;
}

bool write(const Pixels &pixels, QIODevice &device, QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (pixels.compressed.isEmpty())
        return fail(QStringLiteral("no picture to write"));
    if (device.write("\x89PNG\r\n\x1a\n", 8) != 8)
        return fail(device.errorString());

    QByteArray header;
    appendBE32(header, static_cast<std::uint32_t>(pixels.width));
    appendBE32(header, static_cast<std::uint32_t>(pixels.height));
    header.append(char(8)); // bits a channel
    header.append(char(pixels.colourType));
    header.append(3, '\0'); // deflate, adaptive filters, not interlaced
    bool ok = writeChunk(device, "IHDR", header);

    if (ok && pixels.dotsPerMeterX > 0 && pixels.dotsPerMeterY > 0) {
        QByteArray physical;
        appendBE32(physical, static_cast<std::uint32_t>(pixels.dotsPerMeterX));
        appendBE32(physical, static_cast<std::uint32_t>(pixels.dotsPerMeterY));
        physical.append(char(1)); // the unit is the metre
        ok = writeChunk(device, "pHYs", physical);
    }
    for (std::ptrdiff_t i = 0; ok && i < pixels.texts.size(); ++i)
        ok = writeText(device, pixels.texts.at(i).first, pixels.texts.at(i).second);

    // The pixels go in IDAT chunks of at most 1 MiB. libpng takes a longer one for damage, with a
    // warning or a refusal, once it is longer than the picture's raw size allows, which a capture
    // of pixels that do not compress comes to.
    constexpr qsizetype IdatBytes = qsizetype(1) << 20;
    QList<QByteArray> chunk;
    qsizetype inChunk = 0;
    for (const QByteArray &part : pixels.compressed) {
        for (qsizetype at = 0; ok && at < part.size();) {
            const qsizetype taken = std::min(IdatBytes - inChunk, part.size() - at);
            chunk.append(QByteArray::fromRawData(part.constData() + at, taken));
            inChunk += taken;
            at += taken;
            if (inChunk == IdatBytes) {
                ok = writeChunk(device, "IDAT", chunk);
                chunk.clear();
                inChunk = 0;
            }
        }
    }
    if (ok && inChunk > 0)
        ok = writeChunk(device, "IDAT", chunk);
    if (ok)
        ok = writeChunk(device, "IEND", QByteArray());
    return ok ? true : fail(device.errorString());
}

} // namespace PngEncoder

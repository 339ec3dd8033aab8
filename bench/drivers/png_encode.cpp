// Writes a picture file as PNG with the program's own encoder, the way the capture window and
// the screenshot command write theirs, and prints how long the encoding took (milliseconds, the
// reading of the source left out). With --same it instead reads a PNG back through Qt and says
// whether its pixels equal the source's.
//
//   png_encode SOURCE OUT.png        prints "encode_ms N"
//   png_encode --same SOURCE FILE.png exits 0 when every pixel is the same
#include "formats/png_encoder.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

bool samePixels(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        if (std::memcmp(x.constScanLine(row), y.constScanLine(row), std::size_t(x.width()) * 4) != 0)
            return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--same") == 0) {
        const bool same =
            samePixels(QImage(QString::fromLocal8Bit(argv[2])), QImage(QString::fromLocal8Bit(argv[3]), "png"));
        std::printf("%s\n", same ? "same" : "different");
        return same ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_encode SOURCE OUT.png | png_encode --same SOURCE FILE.png\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    const auto start = std::chrono::steady_clock::now();
    const bool written = PngEncoder::write(source, out);
    const auto end = std::chrono::steady_clock::now();
    if (!written || !out.commit())
        return 1;
    std::printf("encode_ms %.0f\n", std::chrono::duration<double, std::milli>(end - start).count());
    return 0;
}

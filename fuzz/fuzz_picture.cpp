// The picture reader as the capture window uses it, over every format that it opens: those that
// Qt decodes (PNG, JPEG, GIF, BMP, TIFF) and Qt PDF renders, as well as the program's own. The
// first byte picks the file name's extension, which names the format when the content has no
// signature (TGA) and which reader a damaged file goes to; the rest is the file. Any bytes end in
// a picture or a failure, never in a crash, an overrun or undefined behaviour. A PDF has the
// time the program gives its PDF helper (see pdf_within_deadline.h).
#include "formats/picture_reader.h"
#include "pdf_within_deadline.h"

#include <QGuiApplication>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::array names{"f.png", "f.jpg", "f.gif", "f.bmp", "f.tif", "f.tga", "f.pct", "f.psd", "f.pdf"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt PDF and the image plugins want an application object, as in the program.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QString name = QString::fromLatin1(names[data[0] % names.size()]);
    const QByteArrayView file(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    const PictureReader::Result result = PictureReader::decode(file, name, 1.0, {}, renderPdfWithinDeadline);
    if (result.picture.isNull() == (result.failure == PictureResult::Failure::None))
        std::abort();
    if (!result.picture.isNull() && result.picture.format() != QImage::Format_ARGB32)
        std::abort();
    // A reason carries the values its text takes, or the message would show a hole.
    if (result.detail.values.size() != Reasons::valueCount(result.detail.code))
        std::abort();
    return 0;
}

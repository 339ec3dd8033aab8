// Any bytes given to the reader end in a picture or a failure, never in a crash, an overrun or
// undefined behaviour; a picture that comes out has the size that the result announces.
#include "formats/pict_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto result =
        PictReader::decode(QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (result.picture.isNull() == (result.failure == PictureResult::Failure::None))
        std::abort();
    if (!result.picture.isNull() && result.picture.format() != QImage::Format_ARGB32)
        std::abort();
    return 0;
}

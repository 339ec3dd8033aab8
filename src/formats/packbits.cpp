/*
 * Expands PackBits data one header byte at a time: a header of 0 or more copies that many literal
 * units plus one, a negative header repeats the next unit, and decoding ends once the input is
 * used up or the output is full.
 */
#include "formats/packbits.h"

#include <algorithm>
#include <cstring>

namespace PackBits {

std::size_t unpack(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out, int unitBytes)
{
    // Any unitBytes other than 2 is treated as one byte.
    const std::size_t unit = unitBytes == 2 ? 2 : 1;
    std::size_t in = 0;
    std::size_t written = 0;
    while (in < packed.size() && written < out.size()) {
        const auto header = static_cast<std::int8_t>(packed[in++]);
        if (header == -128)
            continue;
        if (header >= 0) {
            const std::size_t wanted = (std::size_t(header) + 1) * unit;
            const std::size_t count = std::min({wanted, packed.size() - in, out.size() - written});
            std::memcpy(out.data() + written, packed.data() + in, count);
            in += count;
            written += count;
            // A literal run cut short by the end of the input or of the output ends decoding.
            if (count < wanted)
                break;
        } else {
            if (packed.size() - in < unit)
                break;
            // A header of -3 gives 1 - (-3) = 4 copies of the unit; the input advances by one unit
            // even when the output fills first.
            const std::size_t times = static_cast<std::size_t>(1 - int(header));
            for (std::size_t k = 0; k < times && written + unit <= out.size(); ++k) {
                std::memcpy(out.data() + written, packed.data() + in, unit);
                written += unit;
            }
            in += unit;
        }
    }
    return written;
}

} // namespace PackBits

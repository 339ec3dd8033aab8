#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// Decoding PackBits, the run-length coding of PICT scan lines and of Photoshop's image data.
// A header byte n of 0 to 127 is followed by n + 1 literal units, n of -1 to -127 by one unit
// repeated 1 - n times; -128 is skipped. A unit is one byte, or two for the 16-bit pixels of a
// PICT.
namespace PackBits {

// Decodes `packed` into `out`, stopping when either runs out; returns how many bytes of `out`
// were written. A run that would overflow `out` is cut at its end.
std::size_t unpack(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out, int unitBytes = 1);

} // namespace PackBits

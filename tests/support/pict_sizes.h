#pragma once
// The picture sizes and resolutions that both the PICT writer's and reader's tests go through.
#include <vector>

namespace samples {

struct PictSize {
    int width, height, hDpi, vDpi;
};

// Widths around the short lines the writer leaves unpacked and around the one- and two-byte line
// counts, at square and unequal resolutions. The band widths are added by each test.
inline std::vector<PictSize> pictSizesAroundLineLimits()
{
    return {{1, 1, 72, 72},  {1, 3, 72, 72},  {2, 3, 144, 72}, {3, 2, 72, 144},  {62, 4, 72, 72},
            {63, 4, 72, 72}, {66, 2, 72, 72}, {67, 2, 72, 72}, {70, 5, 300, 300}};
}

} // namespace samples

#include "shared/large_buffers.h"

#include <malloc.h>

namespace LargeBuffers {

bool returnToSystemWhenFreed()
{
    // Setting the threshold also turns off its growth: left free to grow, it rises to the size
    // of each mapped block that is freed, after which picture buffers come from the heaps.
    return mallopt(M_MMAP_THRESHOLD, int(OwnPagesFrom)) == 1;
}

} // namespace LargeBuffers

#pragma once
// What xcb hands over to be freed with the C library's free() (a reply, an event, a parsed
// host name): held so that it is freed however the scope ends.
#include <cstdlib>
#include <memory>

namespace platform {

struct FreeWithFree {
    void operator()(void *block) const noexcept { std::free(block); }
};

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, FreeWithFree>;

// Takes the block that xcb returned; null stays null.
template <typename Reply>
XcbReply<Reply> ownReply(Reply *reply) noexcept
{
    return XcbReply<Reply>(reply);
}

} // namespace platform

#pragma once
// An xcb reply, freed with the C library's free() as xcb wants, however the scope ends.
#include <cstdlib>
#include <memory>

namespace screencapture {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> own(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

} // namespace screencapture

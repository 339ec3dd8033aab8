#pragma once
#include "formats/reason.h"

#include <QByteArray>

#include <optional>
#include <utility>

// Where a write to a path lands once its symbolic links are followed, found as the kernel finds
// it: one component at a time through the folders on disk, each link's target read relative to
// the folder that really holds the link, and ".." taken from the folder reached so far (after
// `ylink/..` with ylink a link to x/y, in x). Reading a link's target as letters joined to the
// path would put ".." after the link's own name instead, and lead somewhere else.
//
// The walk holds each folder it reaches by a descriptor (opened without following a link), and
// goes on from that descriptor: a folder of the path that another user swaps for a link once it
// has been looked at cannot lead the rest of the walk, nor the write that follows, elsewhere.
// The links that the kernel makes under /proc (/proc/self/fd/N, /proc/PID/root) name what they
// lead to by no text that could be followed again: they are opened through, never read.
//
// The kernel's protection of shared folders is applied whatever the machine's setting
// (fs.protected_symlinks): a link in a world-writable sticky folder such as /tmp is followed only
// when it belongs to this process's user or to the folder's owner. Another user's link there
// could otherwise send a save onto any file the user may write, or make one where that user
// chose. At most 40 links are followed, as the kernel does, so that a loop ends.
namespace LinkResolver {

// A descriptor, closed with its owner.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset();

private:
    int fd_ = -1;
};

struct End {
    // The file that a write replaces or makes: an absolute path whose folders hold no link, and
    // whose last component is no link (a link that leads nowhere names the file to make). A
    // component that is missing or refused before the end is left with the rest as given, so
    // that the write itself meets the system's own refusal.
    QByteArray path;
    // Why nothing may be written there: a link not followed, or too many links.
    std::optional<Reason> refused;
};

// The end of the walk, held.
struct Held {
    // The folder that holds `name`, opened as a place to look up names in (O_PATH), when the
    // walk reached it.
    Descriptor folder;
    // The last component in that folder: no link, or a link the kernel makes under /proc. Empty
    // when the path names a folder itself (the folder is then that folder).
    QByteArray name;
    // The same place as text, for messages (End::path).
    QByteArray path;
    // Why nothing may be written there: a link not followed, or too many links.
    std::optional<Reason> refused;
    // The system's refusal of a folder on the way (missing, not a folder, not searchable): errno.
    int systemError = 0;
    // Whether the folder is one of the kernel's own (/proc), whose links are followed by opening.
    bool kernelLinks = false;
};

// Walks the path, relative paths from the working folder.
Held hold(const QByteArray &path);

// The text of hold(path).
End endOf(const QByteArray &path);

} // namespace LinkResolver

#include "formats/link_resolver.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>

namespace LinkResolver {

void Descriptor::reset()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

namespace {

// The kernel's own bound on the links of one lookup.
constexpr int maxLinks = 40;

// A place to look names up in, or to look at; never read or written through.
constexpr int placeFlags = O_PATH | O_CLOEXEC;

// A slash at the end of a path (or of a link's target), kept among the components: no name can
// hold a slash.
const QByteArray trailingSlash = QByteArrayLiteral("/");

// The components still to walk, in order; empty ones say nothing, except a slash at the end,
// which asks for a folder there: kept, it leaves a file, or a name that is free, with a component
// after it, which the write then meets as the system does.
void pushFront(std::deque<QByteArray> &remaining, const QByteArray &path)
{
    const QList<QByteArray> parts = path.split('/');
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        if (!part->isEmpty())
            remaining.push_front(*part);
        else if (part == parts.crbegin() && parts.size() > 1)
            remaining.push_front(trailingSlash);
    }
}

// Only slashes at the end are left: the name just taken is the last, asked to be a folder.
bool onlySlashesLeft(const std::deque<QByteArray> &remaining)
{
    return !remaining.empty()
           && std::all_of(remaining.begin(), remaining.end(), [](const QByteArray &part) { return part == trailingSlash; });
}

QByteArray joined(QByteArray folder, const std::deque<QByteArray> &rest)
{
    for (const QByteArray &part : rest)
        folder += part == trailingSlash ? QByteArrayLiteral("/") : '/' + part;
    return folder;
}

// The working folder, "" for the root; nothing when it has gone.
std::optional<QByteArray> workingFolder()
{
    QByteArray folder(PATH_MAX, '\0');
    while (::getcwd(folder.data(), size_t(folder.size())) == nullptr) {
        if (errno != ERANGE)
            return std::nullopt;
        folder.resize(folder.size() * 2);
    }
    folder.truncate(qsizetype(qstrlen(folder.constData())));
    return folder == "/" ? QByteArray() : folder;
}

// The kernel's rule for shared folders: a link in a folder that anyone may write to and whose
// sticky bit keeps each user's entries their own is followed only for its owner or the folder's.
bool mayFollow(const struct stat &link, int folder)
{
    const uid_t user = ::geteuid();
    if (link.st_uid == user)
        return true;
    struct stat holder {};
    if (::fstat(folder, &holder) != 0)
        return false;
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (holder.st_mode & shared) != shared || holder.st_uid == link.st_uid;
}

// The link's target, read from the link itself (held by a descriptor), so that it is the link
// that was judged.
QByteArray targetOf(int link, qsizetype size)
{
    QByteArray target(std::max<qsizetype>(size, 255) + 1, '\0');
    for (;;) {
        const ssize_t got = ::readlinkat(link, "", target.data(), size_t(target.size()));
        if (got < 0)
            return {};
        if (got < target.size()) {
            target.truncate(got);
            return target;
        }
        target.resize(target.size() * 2); // it grew since it was looked at
    }
}

bool ofTheKernel(int folder)
{
    struct statfs system {};
    return ::fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// The path of a folder reached by opening through a link of the kernel's, as the kernel names it.
QByteArray nameOfHeld(int fd)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    QByteArray name(PATH_MAX, '\0');
    const ssize_t got = ::readlink(self.constData(), name.data(), size_t(name.size()));
    if (got <= 0)
        return {};
    name.truncate(got);
    return name == "/" ? QByteArray() : name;
}

} // namespace

Held hold(const QByteArray &path)
{
    Held held;
    if (path.isEmpty() || path.size() >= PATH_MAX) {
        // The system takes no path of PATH_MAX bytes or more, whatever its folders.
        held.path = path;
        held.systemError = path.isEmpty() ? ENOENT : ENAMETOOLONG;
        return held;
    }
    // The folder reached so far, held, and its path as text: absolute and through no link, ""
    // for the root.
    const bool absolute = path.startsWith('/');
    Descriptor at(::open(absolute ? "/" : ".", placeFlags | O_DIRECTORY));
    QByteArray folder;
    bool named = true; // the text names the folder held
    if (!absolute) {
        const std::optional<QByteArray> working = workingFolder();
        named = working.has_value();
        folder = working.value_or(QByteArray());
    }
    const auto text = [&](const QByteArray &known) { return named ? known : path; };
    if (!at.valid()) {
        held.path = text(folder);
        held.systemError = errno;
        return held;
    }
    std::deque<QByteArray> remaining;
    pushFront(remaining, path);
    int links = 0;
    const auto refusedBySystem = [&](int code, const QByteArray &item) {
        held.path = text(joined(item, remaining));
        held.systemError = code;
        return std::move(held);
    };
    while (!remaining.empty()) {
        const QByteArray name = remaining.front();
        remaining.pop_front();
        if (name == "." || name == trailingSlash)
            continue; // the folder reached so far, which is one
        if (name == "..") {
            Descriptor up(::openat(at.get(), "..", placeFlags | O_DIRECTORY));
            if (!up.valid())
                return refusedBySystem(errno, folder + "/..");
            at = std::move(up);
            folder.truncate(std::max<qsizetype>(folder.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray item = folder + '/' + name;
        const bool last = remaining.empty();
        // A name that ends in a slash is no file to make or write: the system's create-open says
        // it is a folder, whether the name is free or a file's (a folder there is walked into).
        const bool slashed = onlySlashesLeft(remaining);
        Descriptor here(::openat(at.get(), name.constData(), placeFlags | O_NOFOLLOW));
        struct stat seen {};
        if (!here.valid() || ::fstat(here.get(), &seen) != 0) {
            if (slashed && errno == ENOENT)
                return refusedBySystem(EISDIR, item);
            if (last) {
                // Nothing there, or nothing this user may look at: the name to make, where the
                // write meets what the system says.
                held.folder = std::move(at);
                held.name = name;
                held.path = text(item);
                return held;
            }
            return refusedBySystem(errno, item); // a folder that is missing (or refused)
        }
        if (S_ISLNK(seen.st_mode)) {
            if (++links > maxLinks) {
                held.path = text(item);
                held.refused = Reasons::ofSystem(ELOOP);
                return held;
            }
            if (!mayFollow(seen, at.get())) {
                held.path = text(item);
                held.refused = Reasons::make(ReasonCode::LinkNotFollowed);
                return held;
            }
            if (ofTheKernel(at.get())) {
                if (last) {
                    held.folder = std::move(at);
                    held.name = name;
                    held.path = text(item);
                    held.kernelLinks = true;
                    return held;
                }
                Descriptor through(::openat(at.get(), name.constData(), placeFlags | O_DIRECTORY));
                if (!through.valid())
                    return refusedBySystem(errno, item);
                at = std::move(through);
                folder = nameOfHeld(at.get());
                continue;
            }
            const QByteArray target = targetOf(here.get(), qsizetype(seen.st_size));
            if (target.isEmpty())
                return refusedBySystem(ENOENT, item);
            if (target.startsWith('/')) {
                Descriptor top(::open("/", placeFlags | O_DIRECTORY));
                if (!top.valid())
                    return refusedBySystem(errno, item);
                at = std::move(top);
                folder.clear();
                named = true;
            }
            pushFront(remaining, target);
            continue;
        }
        if (last) {
            held.folder = std::move(at);
            held.name = name;
            held.path = text(item);
            return held;
        }
        if (!S_ISDIR(seen.st_mode))
            return refusedBySystem(slashed ? EISDIR : ENOTDIR, item);
        at = std::move(here);
        folder = item;
    }
    // The path ends in a folder (or is the root itself): the write meets it as one.
    held.folder = std::move(at);
    held.path = text(folder.isEmpty() ? QByteArrayLiteral("/") : folder);
    return held;
}

End endOf(const QByteArray &path)
{
    Held held = hold(path);
    return {std::move(held.path), std::move(held.refused)};
}

} // namespace LinkResolver

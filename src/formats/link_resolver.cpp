#include "formats/link_resolver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <algorithm>
#include <deque>

namespace LinkResolver {

namespace {

// The kernel's own bound on the links of one lookup.
constexpr int maxLinks = 40;

// The components still to walk, in order; empty ones say nothing, except a slash at the end,
// which asks for a folder there as "." does: kept, it leaves a file, or a name that is free, with
// a component after it, which the write then meets as the system does.
void pushFront(std::deque<QByteArray> &remaining, const QByteArray &path)
{
    const QList<QByteArray> parts = path.split('/');
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        if (!part->isEmpty())
            remaining.push_front(*part);
        else if (part == parts.crbegin() && parts.size() > 1)
            remaining.push_front(QByteArrayLiteral("."));
    }
}

QByteArray joined(QByteArray folder, const std::deque<QByteArray> &rest)
{
    for (const QByteArray &part : rest)
        folder += '/' + part;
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
bool mayFollow(const struct stat &link, const QByteArray &folder)
{
    const uid_t user = ::geteuid();
    if (link.st_uid == user)
        return true;
    struct stat holder {};
    if (::stat(folder.isEmpty() ? "/" : folder.constData(), &holder) != 0)
        return false;
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (holder.st_mode & shared) != shared || holder.st_uid == link.st_uid;
}

QByteArray targetOf(const QByteArray &link, qsizetype size)
{
    QByteArray target(std::max<qsizetype>(size, 255) + 1, '\0');
    for (;;) {
        const ssize_t got = ::readlink(link.constData(), target.data(), size_t(target.size()));
        if (got < 0)
            return {};
        if (got < target.size()) {
            target.truncate(got);
            return target;
        }
        target.resize(target.size() * 2); // it grew since it was looked at
    }
}

} // namespace

End endOf(const QByteArray &path)
{
    if (path.isEmpty())
        return {path, std::nullopt};
    // The folder reached so far, absolute and through no link: "" is the root.
    QByteArray folder;
    if (!path.startsWith('/')) {
        const std::optional<QByteArray> working = workingFolder();
        if (!working)
            return {path, std::nullopt}; // the write meets the system's own refusal
        folder = *working;
    }
    std::deque<QByteArray> remaining;
    pushFront(remaining, path);
    int links = 0;
    while (!remaining.empty()) {
        const QByteArray name = remaining.front();
        remaining.pop_front();
        if (name == ".")
            continue; // the folder reached so far, which is one
        if (name == "..") {
            folder.truncate(std::max<qsizetype>(folder.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray item = folder + '/' + name;
        struct stat here {};
        if (::lstat(item.constData(), &here) != 0) {
            // Nothing there: the name to make when it is the last, else a folder that is missing
            // (or refused), which the write is told by the system.
            return {joined(item, remaining), std::nullopt};
        }
        if (S_ISLNK(here.st_mode)) {
            if (++links > maxLinks)
                return {item, Reasons::ofSystem(ELOOP)};
            if (!mayFollow(here, folder))
                return {item, Reasons::make(ReasonCode::LinkNotFollowed)};
            const QByteArray target = targetOf(item, qsizetype(here.st_size));
            if (target.isEmpty())
                return {joined(item, remaining), std::nullopt};
            if (target.startsWith('/'))
                folder.clear();
            pushFront(remaining, target);
            continue;
        }
        if (!S_ISDIR(here.st_mode) || remaining.empty())
            return {joined(item, remaining), std::nullopt};
        folder = item;
    }
    // The path ends in a folder (or is the root itself): the write meets it as one.
    return {folder.isEmpty() ? QByteArrayLiteral("/") : folder, std::nullopt};
}

} // namespace LinkResolver

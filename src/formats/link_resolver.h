#pragma once
#include "formats/reason.h"

#include <QByteArray>

#include <optional>

// Where a write to a path lands once its symbolic links are followed, found as the kernel finds
// it: one component at a time through the folders on disk, each link's target read relative to
// the folder that really holds the link, and ".." taken from the folder reached so far (after
// `ylink/..` with ylink a link to x/y, in x). Reading a link's target as letters joined to the
// path would put ".." after the link's own name instead, and lead somewhere else.
//
// The kernel's protection of shared folders is applied whatever the machine's setting
// (fs.protected_symlinks): a link in a world-writable sticky folder such as /tmp is followed only
// when it belongs to this process's user or to the folder's owner. Another user's link there
// could otherwise send a save onto any file the user may write, or make one where that user
// chose. At most 40 links are followed, as the kernel does, so that a loop ends.
namespace LinkResolver {

struct End {
    // The file that a write replaces or makes: an absolute path whose folders hold no link, and
    // whose last component is no link (a link that leads nowhere names the file to make). A
    // component that is missing or refused before the end is left with the rest as given, so
    // that the write itself meets the system's own refusal.
    QByteArray path;
    // Why nothing may be written there: a link not followed, or too many links.
    std::optional<Reason> refused;
};

End endOf(const QByteArray &path);

} // namespace LinkResolver

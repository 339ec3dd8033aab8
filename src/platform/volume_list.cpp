#include "platform/volume_list.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace platform {
namespace {

// File systems of the kernel and of the session's runtime, never places where a user keeps files.
constexpr std::array kPseudoFileSystems = {
    "autofs",   "binfmt_misc", "bpf",      "cgroup",  "cgroup2",         "configfs",    "debugfs",
    "devpts",   "devtmpfs",    "efivarfs", "fusectl", "fuse.gvfsd-fuse", "fuse.portal", "hugetlbfs",
    "mqueue",   "nsfs",        "proc",     "pstore",  "ramfs",           "rpc_pipefs",  "securityfs",
    "squashfs", "sysfs",       "tmpfs",    "tracefs",
};

// Trees of mounts that belong to the system; removable media under /run/media are the exception.
constexpr std::array kSystemTrees = {"/proc", "/sys", "/dev", "/run", "/snap", "/var/lib/docker"};

bool isUnder(const QString &path, const QString &tree) { return path == tree || path.startsWith(tree + QLatin1Char('/')); }

bool isUserVolume(const MountPoint &mount, const QString &rootPath)
{
    if (!mount.ready || rootPath.isEmpty())
        return false;
    if (rootPath == QLatin1String("/"))
        return true;
    if (std::ranges::any_of(kPseudoFileSystems, [&](const char *type) { return mount.fileSystemType == type; }))
        return false;
    if (isUnder(rootPath, QStringLiteral("/run/media")))
        return true;
    return std::ranges::none_of(kSystemTrees, [&](const char *tree) { return isUnder(rootPath, QLatin1String(tree)); });
}

QString normalisedRoot(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QList<Volume> volumesFromMounts(const QList<MountPoint> &mounts)
{
    QList<Volume> volumes;
    QSet<QString> seen;
    bool rootSeen = false;
    for (const MountPoint &mount : mounts) {
        const QString rootPath = normalisedRoot(mount.rootPath);
        if (seen.contains(rootPath) || !isUserVolume(mount, rootPath))
            continue;
        seen.insert(rootPath);
        Volume volume{mount.label.isEmpty() ? rootPath : mount.label, rootPath};
        if (rootPath == QLatin1String("/")) {
            volumes.prepend(volume);
            rootSeen = true;
        } else {
            volumes.append(volume);
        }
    }
    // The root is always there, even when the system did not list it (some containers).
    if (!rootSeen)
        volumes.prepend(Volume{QStringLiteral("/"), QStringLiteral("/")});
    return volumes;
}

} // namespace platform

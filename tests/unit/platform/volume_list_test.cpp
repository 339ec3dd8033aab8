/*
 * Checks how volumesFromMounts turns a list of mounts into volumes. Each volume is named by its
 * label, or by its root path when the label is empty, and a trailing slash is dropped from the
 * path. The root directory comes first and is added when the list lacks it. System file systems,
 * repeated mounts and mounts marked not ready are left out.
 */
#include "platform/volume_list.h"

#include <gtest/gtest.h>

using platform::MountPoint;
using platform::Volume;
using platform::volumesFromMounts;

namespace {

// Prints each volume as "[name @ rootPath] ", so a failed comparison shows the list that came
// back, e.g. "[/ @ /] [/srv @ /srv] ".
std::string describe(const QList<Volume> &volumes)
{
    std::string out;
    for (const Volume &v : volumes)
        out.append("[").append(v.name.toStdString()).append(" @ ").append(v.rootPath.toStdString()).append("] ");
    return out;
}

} // namespace

TEST(VolumeList, NamesByLabelElseRootPathWithTheRootFirst)
{
    // "/" is listed third but expected first, while the other mounts keep their input order.
    const QList<MountPoint> mounts = {
        {"/media/ann/Disque B", "Disque B", "vfat"},
        {"/home", "", "ext4"},
        {"/", "", "ext4"},
        {"/mnt/backup/", "BACKUP", "ext4"},
    };
    const QList<Volume> expected = {
        {"/", "/"},
        {"Disque B", "/media/ann/Disque B"},
        {"/home", "/home"},
        {"BACKUP", "/mnt/backup"}, // without its trailing slash
    };
    const QList<Volume> volumes = volumesFromMounts(mounts);
    EXPECT_EQ(volumes, expected) << describe(volumes);
}

TEST(VolumeList, TheRootKeepsItsLabel)
{
    // A labelled root is named "Linux" and still moves ahead of "/boot".
    const QList<Volume> volumes = volumesFromMounts({{"/boot", "", "ext4"}, {"/", "Linux", "ext4"}});
    const QList<Volume> expected = {{"Linux", "/"}, {"/boot", "/boot"}};
    EXPECT_EQ(volumes, expected) << describe(volumes);
}

TEST(VolumeList, LeavesOutSystemFileSystemsAndRepeatedMounts)
{
    // The overlay root stays, but "/run/lock" goes although it is ext4, so exclusion depends on
    // the path and not only on the file system type.
    const QList<MountPoint> mounts = {
        {"/", "", "overlay"},
        {"/proc", "", "proc"},
        {"/sys/fs/cgroup", "", "cgroup2"},
        {"/dev/shm", "", "tmpfs"},
        {"/run/user/1000", "", "tmpfs"},
        {"/run/lock", "", "ext4"},
        {"/tmp", "", "tmpfs"},
        {"/snap/core/123", "", "squashfs"},
        {"/run/user/1000/gvfs", "", "fuse.gvfsd-fuse"},
        {"/run/media/ann/USB", "USB", "vfat"}, // removable media are volumes
        {"/data", "Data", "xfs"},
        {"/data", "Data", "xfs"},               // a bind mount of the same place
        {"/offline", "Offline", "ext4", false}, // not ready
    };
    // The second "/data" mount adds nothing, and the one marked false is dropped.
    const QList<Volume> expected = {{"/", "/"}, {"USB", "/run/media/ann/USB"}, {"Data", "/data"}};
    const QList<Volume> volumes = volumesFromMounts(mounts);
    EXPECT_EQ(volumes, expected) << describe(volumes);
}

TEST(VolumeList, TheRootIsThereEvenWhenNotListed)
{
    const QList<Volume> volumes = volumesFromMounts({{"/srv", "", "ext4"}});
    const QList<Volume> expected = {{"/", "/"}, {"/srv", "/srv"}};
    EXPECT_EQ(volumes, expected) << describe(volumes);
    // An empty mount list still yields the root alone.
    EXPECT_EQ(volumesFromMounts({}), (QList<Volume>{{"/", "/"}}));
}

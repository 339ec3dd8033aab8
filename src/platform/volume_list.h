#pragma once
#include "platform/folders.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// One mounted file system as the system reports it.
struct MountPoint {
    QString rootPath;
    QString label; // empty when the file system has none
    QByteArray fileSystemType;
    bool ready = true;
};

// The volumes a user would recognise among the mounts: the root first, then the others in
// the system's order; kernel and runtime file systems left out; one entry a mount point.
QList<Volume> volumesFromMounts(const QList<MountPoint> &mounts);

} // namespace platform

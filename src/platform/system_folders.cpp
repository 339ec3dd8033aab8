/*
 * Tells where the user's standard folders and the mounted volumes are, behind the Folders
 * interface. Most answers are Qt's writable standard locations. The desktop and applications
 * folders are first checked to exist, falling back to the home folder or to the user's own
 * launchers. Volumes come from Qt's list of mounted storage, handed to volumesFromMounts to become
 * the program's Volume list.
 */
#include "platform/services.h"
#include "platform/volume_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace platform {
namespace {

QString location(QStandardPaths::StandardLocation which) { return QStandardPaths::writableLocation(which); }

// An empty path means Qt has no such location, and it is never taken for a folder.
bool isFolder(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

class SystemFolders final : public Folders {
public:
    QString preferences() const override { return location(QStandardPaths::GenericConfigLocation); }

    // The user's data folder ($XDG_DATA_HOME, else ~/.local/share), which may lie elsewhere
    // than a configuration folder that cannot be made.
    QString preferencesFallback() const override
    {
        const QString data = location(QStandardPaths::GenericDataLocation);
        // Empty when Qt has no data location, so that a bare relative name is never returned.
        return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("VantrelPrefs"));
    }

    QString desktop() const override
    {
        const QString desktopPath = location(QStandardPaths::DesktopLocation);
        // A desktop location that is named but was never made gives the home folder.
        return isFolder(desktopPath) ? desktopPath : home();
    }

    QString pictures() const override { return location(QStandardPaths::PicturesLocation); }
    QString documents() const override { return location(QStandardPaths::DocumentsLocation); }

    QString applications() const override
    {
        // The system's launchers, where every installed application has one; the user's own
        // folder only on a system that has none.
        const QString system = QStringLiteral("/usr/share/applications");
        if (isFolder(system))
            return system;
        const QString user = location(QStandardPaths::ApplicationsLocation);
        return isFolder(user) ? user : QString();
    }

    QString home() const override { return QDir::homePath(); }

    QString applicationDir() const override
    {
        // Without the application object, Qt cannot tell the program's folder, so the answer is
        // empty.
        return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    }

    QList<Volume> volumes() const override
    {
        QList<MountPoint> mounts;
        // Each mount is counted usable only when Qt reports it both valid and ready.
        for (const QStorageInfo &storage : QStorageInfo::mountedVolumes())
            mounts.append({storage.rootPath(), storage.name(), storage.fileSystemType(),
                           storage.isValid() && storage.isReady()});
        return volumesFromMounts(mounts);
    }
};

} // namespace

std::unique_ptr<Folders> makeSystemFolders() { return std::make_unique<SystemFolders>(); }

} // namespace platform

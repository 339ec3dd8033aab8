#include "platform/services.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

const QString kFileManagerService = QStringLiteral("org.freedesktop.FileManager1");

bool fileManagerAvailable(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return false;
    const QDBusConnectionInterface *busInterface = bus.interface();
    if (!busInterface)
        return false;
    return busInterface->isServiceRegistered(kFileManagerService).value()
        || busInterface->activatableServiceNames().value().contains(kFileManagerService);
}

bool openFolder(const QString &folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }

class SystemDesktop final : public Desktop {
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }

    bool revealFile(const QString &path) override
    {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return false;
        const QString absolute = info.absoluteFilePath();
        // A volume's root has nothing to be selected in: it is opened.
        if (QDir(absolute).isRoot())
            return openFolder(absolute);

        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!fileManagerAvailable(bus))
            return openFolder(info.absolutePath());

        QDBusMessage call = QDBusMessage::createMethodCall(kFileManagerService,
            QStringLiteral("/org/freedesktop/FileManager1"), kFileManagerService, QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(absolute).toString()} << QString();
        // Asynchronous, so that a file manager that takes its time to start does not freeze
        // the program; should it refuse, the folder is opened after all.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        const QString folder = info.absolutePath();
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
            [folder](QDBusPendingCallWatcher *finished) {
                if (finished->isError())
                    openFolder(folder);
                finished->deleteLater();
            });
        return true;
    }
};

} // namespace

std::unique_ptr<Desktop> makeSystemDesktop() { return std::make_unique<SystemDesktop>(); }

} // namespace platform

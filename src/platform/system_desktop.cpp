#include "platform/services.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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

void report(const Desktop::Failure &failed)
{
    if (failed)
        QMetaObject::invokeMethod(QCoreApplication::instance(), failed, Qt::QueuedConnection);
}

// Opens the address with the desktop's opener, xdg-open, and watches it: where no browser, mail
// program or file manager is set up it says so by its exit status only. Without xdg-open, Qt
// looks for a browser itself ($BROWSER, then a few well-known ones) and says at once when it
// found none.
void open(const QUrl &url, Desktop::Failure failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            report(failed);
        return;
    }
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            report(failed);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        report(failed);
        process->deleteLater();
    });
    process->start(opener, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
}

void openFolder(const QString &folder, Desktop::Failure failed) { open(QUrl::fromLocalFile(folder), std::move(failed)); }

class SystemDesktop final : public Desktop {
public:
    void openUrl(const QUrl &url, Failure failed) override { open(url, std::move(failed)); }

    void revealFile(const QString &path, Failure failed) override
    {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink()) {
            report(failed);
            return;
        }
        const QString absolute = info.absoluteFilePath();
        // A volume's root has nothing to be selected in: it is opened.
        if (QDir(absolute).isRoot()) {
            openFolder(absolute, std::move(failed));
            return;
        }

        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!fileManagerAvailable(bus)) {
            openFolder(info.absolutePath(), std::move(failed));
            return;
        }

        QDBusMessage call = QDBusMessage::createMethodCall(kFileManagerService,
                                                           QStringLiteral("/org/freedesktop/FileManager1"),
                                                           kFileManagerService, QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(absolute).toString()} << QString();
        // Asynchronous, so that a file manager that takes its time to start does not freeze
        // the program; should it refuse, the folder is opened after all.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        const QString folder = info.absolutePath();
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [folder, failed = std::move(failed)](QDBusPendingCallWatcher *finished) {
                             if (finished->isError())
                                 openFolder(folder, failed);
                             finished->deleteLater();
                         });
    }
};

} // namespace

std::unique_ptr<Desktop> makeSystemDesktop() { return std::make_unique<SystemDesktop>(); }

} // namespace platform

#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {
namespace {

QString location(QStandardPaths::StandardLocation which) { return QStandardPaths::writableLocation(which); }

class SystemFolders final : public Folders {
public:
    QString preferences() const override { return location(QStandardPaths::GenericConfigLocation); }
    QString desktop() const override { return location(QStandardPaths::DesktopLocation); }
    QString pictures() const override { return location(QStandardPaths::PicturesLocation); }
    QString documents() const override { return location(QStandardPaths::DocumentsLocation); }
    QString applications() const override { return QStringLiteral("/usr/share/applications"); }
    QString home() const override { return QDir::homePath(); }
    QString applicationDir() const override { return QCoreApplication::applicationDirPath(); }
    QList<Volume> volumes() const override { return {Volume{QStringLiteral("/"), QStringLiteral("/")}}; }
};

} // namespace

std::unique_ptr<Folders> makeSystemFolders() { return std::make_unique<SystemFolders>(); }

} // namespace platform

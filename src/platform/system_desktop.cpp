#include "platform/services.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace platform {
namespace {

class SystemDesktop final : public Desktop {
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    bool revealFile(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    }
};

} // namespace

std::unique_ptr<Desktop> makeSystemDesktop() { return std::make_unique<SystemDesktop>(); }

} // namespace platform

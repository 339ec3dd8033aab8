#include "platform/services.h"

namespace platform {
namespace {

class SystemApps final : public Apps {
public:
    bool isRunning(const QString &) const override { return false; }
    bool launch(const QString &) override { return false; }
    bool quit(const QString &) override { return false; }
    bool activate(const QString &) override { return false; }
};

} // namespace

std::unique_ptr<Apps> makeSystemApps() { return std::make_unique<SystemApps>(); }

} // namespace platform

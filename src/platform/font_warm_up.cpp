#include "platform/font_warm_up.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace platform {

// FcInit loads the default configuration once for the process; fontconfig guards it, so a
// later call from Qt only finds it ready.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() { wait(); }

void FontWarmUp::wait()
{
    if (thread_.joinable())
        thread_.join();
}

FontListWarmUp::FontListWarmUp()
{
    if (qGuiApp)
        thread_ = std::thread([] { QFontDatabase::families(); });
}

FontListWarmUp::~FontListWarmUp()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace platform

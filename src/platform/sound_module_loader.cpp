#include "platform/sound_module.h"

#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace platform {

QString soundModulePath()
{
    // The program's own folder, found without an application object.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2)
           + QLatin1Char('/') + QLatin1String(SoundModuleFileName);
}

std::unique_ptr<SoundModule> loadSoundModule(const QString &path)
{
    // The library stays loaded for the rest of the run (QLibrary unloads only when asked): the
    // module's objects are used and ended long after this function returns.
    QLibrary library(path);
    std::unique_ptr<SoundModule> module;
    QString reason;
    if (!library.load()) {
        reason = library.errorString();
    } else if (const auto make = reinterpret_cast<MakeSoundModule>(library.resolve(MakeSoundModuleSymbol))) {
        make(module);
        if (!module)
            reason = QStringLiteral("it gave no audio stack");
    } else {
        // The loader has no reason of its own to give here.
        reason = QStringLiteral("it has no function %1").arg(QLatin1String(MakeSoundModuleSymbol));
    }
    if (!module)
        std::fprintf(stderr, "vantrel: sounds are off: the sound module %s cannot be used: %s\n", qUtf8Printable(path),
                     qUtf8Printable(reason.replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return module;
}

} // namespace platform

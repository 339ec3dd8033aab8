/*
 * Finds the audio module's file beside the program and loads it through the shared module loader.
 */
#include "platform/module_loader.h"
#include "platform/sound_module.h"

namespace platform {

QString soundModulePath() { return besideProgram(SoundModuleFileName); }

std::unique_ptr<SoundModule> loadSoundModule(const QString &path)
{
    return loadModule<SoundModule>(path, MakeSoundModuleSymbol, "sounds are off");
}

} // namespace platform

#pragma once
#include "platform/sound_voices.h"

#include <QString>
#include <QUrl>

#include <memory>

// The audio stack lives in a module of its own beside the program, loaded on the first sound:
// linked into the program, its libraries (Qt Multimedia, PulseAudio, the decoders) would load at
// every start, for sounds that most runs never play. The module is built from this header alone
// and links none of the program's libraries, whose state it would otherwise copy.
namespace platform {

class SoundModule {
public:
    virtual ~SoundModule() = default;
    // An audio output exists now.
    virtual bool hasOutput() const = 0;
    // A copy of the sound at `source`. Its audio object belongs to the application object, so
    // that it ends with it and never after it.
    virtual std::unique_ptr<SoundVoice> makeVoice(const QUrl &source) const = 0;
};

// The module's file, in the program's folder.
inline constexpr char SoundModuleFileName[] = "vantrel-sound.so";

// The one function the module exports, by this name: it hands over its audio stack.
inline constexpr char MakeSoundModuleSymbol[] = "vantrelMakeSoundModule";
using MakeSoundModule = void (*)(std::unique_ptr<SoundModule> &module);

// The module beside the running program.
QString soundModulePath();

// Loads the module at `path`. A module that is missing or broken gives none, after one line on
// standard error that names it and the loader's reason.
std::unique_ptr<SoundModule> loadSoundModule(const QString &path);

} // namespace platform

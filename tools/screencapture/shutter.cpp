#include "shutter.h"

#include "ending_signals.h"
#include "sibling_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char **environ;

namespace screencapture {
namespace {

bool soundServerReachable()
{
    // The sound stack plays through a PulseAudio (or PipeWire) server: named outright, or
    // listening on the user's runtime folder.
    if (const char *server = std::getenv("PULSE_SERVER"); server && *server)
        return true;
    std::string runtime;
    if (const char *folder = std::getenv("XDG_RUNTIME_DIR"); folder && *folder)
        runtime = folder;
    else
        runtime = "/run/user/" + std::to_string(getuid());
    return access((runtime + "/pulse/native").c_str(), F_OK) == 0;
}

} // namespace

void startShutter()
{
    // Without a sound server the helper would only load the sound stack to find no output.
    if (!soundServerReachable())
        return;
    const std::string helper = siblingProgram("screencapture-shutter");
    if (helper.empty())
        return;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return;
    }
    // Its own session and no inherited output: whoever waits for this program's output never
    // waits for the click as well.
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // It ends by the ending signals as usual, which this program holds for its own thread.
    posix_spawnattr_setsigmask(&attributes, &maskBeforeEndingSignals());
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    std::string name = "screencapture-shutter";
    char *arguments[] = {name.data(), nullptr};
    pid_t pid = 0;
    posix_spawn(&pid, helper.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace screencapture

// Every unit and window test process runs with a home of its own, made fresh before main, as the
// end-to-end tests do: what Qt or the program writes into a home (QFileDialog's QtProject.conf,
// the settings file, caches) stays in the test's own folder, and nothing that the user's real
// home holds changes what a test sees; its temporary files are its own as well. The folder goes
// when the process ends.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class OwnHome {
public:
    OwnHome()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-test-home.XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("vantrel test: cannot make a home of its own");
            std::exit(2);
        }
        root_ = pattern;
        // X clients find their authority in the home; keep the one the display was opened with,
        // for a test run by hand on a desktop.
        if (const char *home = std::getenv("HOME"); home && !std::getenv("XAUTHORITY"))
            setenv("XAUTHORITY", (std::string(home) + "/.Xauthority").c_str(), 1);
        // As a real home is at first: empty, with no .config inside.
        const struct {
            const char *variable;
            const char *folder;
        } places[] = {{"HOME", "home"},
                      {"XDG_CONFIG_HOME", "config"},
                      {"XDG_DATA_HOME", "data"},
                      {"XDG_CACHE_HOME", "cache"},
                      {"XDG_STATE_HOME", "state"},
                      {"XDG_RUNTIME_DIR", "runtime"},
                      // Temporary files too: what one test counts there is its own, whatever
                      // other tests run beside it.
                      {"TMPDIR", "tmp"}};
        for (const auto &place : places) {
            const std::string path = root_.string() + "/" + place.folder;
            if (mkdir(path.c_str(), 0700) != 0) {
                std::perror("vantrel test: cannot make a home of its own");
                std::exit(2);
            }
            setenv(place.variable, path.c_str(), 1);
        }
    }
    ~OwnHome()
    {
        // Only by the process that made it: a forked child that exits leaves it in place.
        if (getpid() != owner_)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    OwnHome(const OwnHome &) = delete;
    OwnHome &operator=(const OwnHome &) = delete;

private:
    std::filesystem::path root_;
    const pid_t owner_ = getpid();
};

const OwnHome ownHome;

} // namespace

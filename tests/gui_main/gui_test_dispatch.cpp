// The main of each folder's window-test program: runs the one test file named first.
#include "gui_test_main.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {
std::map<std::string, vantrel::test::GuiTestMain> &registry()
{
    static std::map<std::string, vantrel::test::GuiTestMain> tests;
    return tests;
}

// "/…/gui/windows/winkey_test.cpp" -> "winkey_test"
std::string baseName(std::string_view path)
{
    if (const auto slash = path.find_last_of('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    if (const auto dot = path.find('.'); dot != std::string_view::npos)
        path = path.substr(0, dot);
    return std::string(path);
}
} // namespace

bool vantrel::test::registerGuiTest(const char *sourceFile, GuiTestMain main)
{
    // Two files of one base name in one program would make one of them unreachable.
    if (!registry().emplace(baseName(sourceFile), main).second) {
        std::fprintf(stderr, "two window tests named %s\n", baseName(sourceFile).c_str());
        std::abort();
    }
    return true;
}

int main(int argc, char **argv)
{
    if (argc >= 2) {
        if (const auto test = registry().find(argv[1]); test != registry().end()) {
            std::vector<char *> rest{argv[0]};
            rest.insert(rest.end(), argv + 2, argv + argc);
            rest.push_back(nullptr);
            return test->second(static_cast<int>(rest.size()) - 1, rest.data());
        }
    }
    std::fprintf(stderr, "usage: %s TEST [Qt Test arguments]; its tests:\n", argc > 0 ? argv[0] : "gui test");
    for (const auto &[name, main] : registry())
        std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
}

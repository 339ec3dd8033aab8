/*
 * Finds a program beside the running executable: reads /proc/self/exe, keeps the path up to its
 * last slash and appends the name; an unreadable link gives empty.
 */
#include "sibling_program.h"

#include <unistd.h>

#include <array>
#include <climits>

namespace screencapture {

std::string siblingProgram(const char *name)
{
    std::array<char, PATH_MAX> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0)
        return {};
    std::string path(self.data(), static_cast<std::size_t>(length));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1) + name;
}

} // namespace screencapture

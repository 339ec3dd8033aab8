#pragma once
#include <string>

namespace screencapture {

// The path of a program installed beside this one; empty when this program's own path cannot
// be read.
std::string siblingProgram(const char *name);

} // namespace screencapture

#pragma once
#include <thread>

// Work of the start-up that waits on the system more than on the program, begun on threads of
// its own so that it goes on beside the palette's building. Each thread joins when its handle
// ends.
namespace platform {

// Reads the system's font configuration while the application object connects to the display.
// The first text measured needs it, and reading it (the configuration files, the font caches)
// is the largest single cost of the start-up; Qt then finds it in place. Join it before the
// first text is measured, so that the two threads never read it twice at once.
std::jthread readFontConfigurationBeside();

// Reads Qt's list of the installed fonts, once the application object exists and the font
// configuration is read: the palette's menu bar, the first text measured, then only waits for
// the rest of it (Qt guards the list). End it before the application object.
std::jthread readFontListBeside();

// Connects to the session message bus, from the start. The first text given to a widget starts
// Qt's accessibility bridge, which connects to that bus and waits for it; where no bus runs yet,
// the connection first starts one, which takes several milliseconds. Qt keeps its connections on
// a thread of its own, so they may be made before the application object.
std::jthread connectSessionBusBeside();

} // namespace platform

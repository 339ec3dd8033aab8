#pragma once
#include <thread>

namespace platform {

// Reads the system's font configuration on a thread of its own while the application object
// connects to the display. The first text that is measured needs that configuration, and
// reading it (parsing the configuration files and loading the font caches) is the largest
// single cost of the start-up: done beside the rest, it is mostly gone from the time before
// the palette shows. Qt reads the same configuration afterwards, already in place.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Waits until the configuration is read: call it before the first text is measured, so
    // that the two threads never read it twice at once.
    void wait();

private:
    std::thread thread_;
};

// Reads Qt's list of the installed fonts on a thread of its own, once the application object
// exists and the font configuration is read: the palette's menu bar, the first text measured,
// then only waits for the rest of it (Qt guards the list). Ended before the application object.
class FontListWarmUp {
public:
    FontListWarmUp();
    ~FontListWarmUp();
    FontListWarmUp(const FontListWarmUp &) = delete;
    FontListWarmUp &operator=(const FontListWarmUp &) = delete;

private:
    std::thread thread_;
};

} // namespace platform

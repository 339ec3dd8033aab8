#pragma once
#include <functional>

namespace Fncts {

// Holds the user interface busy (Fncts::DrapMenu false) for as long as it lives, and gives it
// back as it found it on every way out. The flag has no other writer: a routine that takes the
// interface for a while holds one of these, on its stack or in a member for a span that crosses
// the event loop (a capture, a turn of the picture, the about window).
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool before_;
};

// The opening hands the interface to the user, once: until then the program is busy starting.
void InterfaceReady();

// Run each time the interface becomes free: the application object re-applies the enabling of
// the menus and controls, which nobody updates while the interface is busy, then goes on with
// a quit that waited for it.
inline std::function<void()> InterfaceFreed;

} // namespace Fncts

namespace Fncts {
// The quit sequence has run: the interface stays busy until the program ends.
void InterfaceEnded();
} // namespace Fncts

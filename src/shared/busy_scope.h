#pragma once
#include "shared/busy_owner.h"

#include <functional>
#include <utility>

namespace Fncts {

// The program's one owner of the user interface's busy state.
BusyOwner &busyOwner();

// The user interface is free: menu items and the commands' controls are enabled only then.
inline bool InterfaceFree() { return busyOwner().free(); }

// Holds the user interface busy for as long as it lives, and gives its hold back on every way
// out, whatever the other holders did meanwhile. A routine that takes the interface for a while
// holds one of these, on its stack or in a member for a span that crosses the event loop (a
// capture, a turn of the picture, the about window).
class BusyScope {
public:
    BusyScope() : BusyScope(busyOwner()) {}
    explicit BusyScope(BusyOwner &owner) : owner_(&owner) { owner_->take(); }
    ~BusyScope()
    {
        if (owner_ != nullptr)
            owner_->giveBack();
    }
    BusyScope(BusyScope &&other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
    BusyScope &operator=(BusyScope &&other) noexcept
    {
        if (this != &other) {
            if (owner_ != nullptr)
                owner_->giveBack();
            owner_ = std::exchange(other.owner_, nullptr);
        }
        return *this;
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    BusyOwner *owner_;
};

// The opening hands the interface to the user, once: until then the program is busy starting.
void InterfaceReady();

// The quit sequence has run: the interface stays busy until the program ends.
void InterfaceEnded();

// Run each time the interface becomes free: the application object re-applies the enabling of
// the menus and controls, which nobody updates while the interface is busy, then goes on with
// a quit that waited for it.
inline std::function<void()> InterfaceFreed;

} // namespace Fncts

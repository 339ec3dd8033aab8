#include "shared/busy_scope.h"

#include "shared/fncts_flags.h"

namespace Fncts {

namespace {
void setInterface(bool free)
{
    const bool freed = free && !DrapMenu;
    DrapMenu = free;
    if (freed && InterfaceFreed)
        InterfaceFreed();
}
} // namespace

BusyScope::BusyScope() : before_(DrapMenu) { DrapMenu = false; }

BusyScope::~BusyScope() { setInterface(before_); }

void InterfaceReady() { setInterface(true); }

} // namespace Fncts

namespace Fncts {
void InterfaceEnded() { DrapMenu = false; }
} // namespace Fncts

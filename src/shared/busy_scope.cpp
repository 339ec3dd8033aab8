/*
 * Holds the one busy owner, whose free hook calls InterfaceFreed only when set.
 */
#include "shared/busy_scope.h"

namespace Fncts {

BusyOwner &busyOwner()
{
    static BusyOwner owner([] {
        if (InterfaceFreed)
            InterfaceFreed();
    });
    return owner;
}

void InterfaceReady() { busyOwner().ready(); }

void InterfaceEnded() { busyOwner().ended(); }

} // namespace Fncts

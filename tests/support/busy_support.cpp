/*
 * Swaps in a fresh busy owner that keeps whenFree(), then readies it.
 */
#include "busy_support.h"

void interfaceFreeAfresh()
{
    Fncts::BusyOwner &owner = Fncts::busyOwner();
    owner = Fncts::BusyOwner(owner.whenFree());
    owner.ready();
}

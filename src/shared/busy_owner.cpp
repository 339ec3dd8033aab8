#include "shared/busy_owner.h"

namespace Fncts {

void BusyOwner::freedIf(bool wasFree)
{
    // The state is settled before the hook runs: the hook may take and give back again.
    if (!wasFree && free() && whenFree_)
        whenFree_();
}

void BusyOwner::take() { ++holders_; }

void BusyOwner::giveBack()
{
    // Never below nobody: an owner begun afresh while a holder still lived owes that holder
    // nothing.
    if (holders_ == 0)
        return;
    const bool wasFree = free();
    --holders_;
    freedIf(wasFree);
}

void BusyOwner::ready()
{
    if (phase_ != Phase::Starting)
        return;
    const bool wasFree = free();
    phase_ = Phase::Running;
    freedIf(wasFree);
}

void BusyOwner::ended() { phase_ = Phase::Ended; }

} // namespace Fncts

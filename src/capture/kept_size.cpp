#include "capture/kept_size.h"

#include <cstdlib>

QSize KeptSize::landing(const QSize &before)
{
    // A size that the window was given, give or take the point that a ratio rounds to, is the
    // monitor's doing; any other is the user's, or the program's, and is kept from now on.
    const bool givenSince = given_.isValid() && std::abs(before.width() - given_.width()) <= 1
                            && std::abs(before.height() - given_.height()) <= 1;
    if (!givenSince || !wanted_.isValid())
        wanted_ = before;
    return wanted_;
}

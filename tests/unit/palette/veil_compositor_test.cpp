// The compositing-manager query that decides whether the veil warns that it cannot be
// translucent: with no X display to ask, it does not claim an absent compositor.
#include "platform/compositor.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(VeilCompositor, NoDisplayIsUnknownNotAbsent)
{
    ::unsetenv("DISPLAY");
    EXPECT_EQ(platform::compositing(), platform::Compositing::Unknown);
}

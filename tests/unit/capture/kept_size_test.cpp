/*
 * Drives one KeptSize per case through a run of monitor landings: each landing(before) must answer
 * the size to ask for, and given() then reports what the monitor's room allowed. The cases pin
 * down that a shrink forced by a small monitor is undone at the next landing, even when the size
 * read back is off by a point. A size the user set is kept as it is.
 */
#include "capture/kept_size.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One landing on a monitor: the size in points before the window left its monitor, the size
// asked for on the new one, and the size that its room let the window have there.
struct KeptSizeLanding {
    QSize before;
    QSize asked;
    QSize given;
};

struct KeptSizeCase {
    const char *what;
    std::vector<KeptSizeLanding> landings;
};

} // namespace

TEST(KeptSize, LandingsOnMonitorsWithAndWithoutRoom)
{
    const KeptSizeCase cases[] = {
        {"round trips on monitors with room keep the size",
         {{QSize(710, 519), QSize(710, 519), QSize(710, 519)},
          {QSize(710, 519), QSize(710, 519), QSize(710, 519)},
          {QSize(710, 519), QSize(710, 519), QSize(710, 519)}}},
        {"a small monitor shrinks it; the next monitor gives the size back",
         {{QSize(710, 519), QSize(710, 519), QSize(638, 339)}, {QSize(638, 339), QSize(710, 519), QSize(710, 519)}}},
        {"carried across two small monitors, it still comes back",
         {{QSize(710, 519), QSize(710, 519), QSize(638, 339)},
          {QSize(638, 339), QSize(710, 519), QSize(700, 480)},
          {QSize(700, 480), QSize(710, 519), QSize(710, 519)}}},
        {"a point that the ratio rounds off is still the monitor's doing",
         {{QSize(710, 519), QSize(710, 519), QSize(638, 339)}, {QSize(639, 338), QSize(710, 519), QSize(710, 519)}}},
        {"resized by the user on the small monitor, it keeps the user's size",
         {{QSize(710, 519), QSize(710, 519), QSize(638, 339)},
          {QSize(538, 259), QSize(538, 259), QSize(538, 259)},
          {QSize(538, 259), QSize(538, 259), QSize(538, 259)}}},
        {"resized by the user where it had room, it keeps the new size",
         {{QSize(710, 519), QSize(710, 519), QSize(710, 519)}, {QSize(900, 600), QSize(900, 600), QSize(900, 600)}}},
    };
    for (const KeptSizeCase &c : cases) {
        // A fresh object per case, so nothing one case leaves behind reaches the next.
        KeptSize kept;
        int landing = 0;
        for (const KeptSizeLanding &l : c.landings) {
            EXPECT_EQ(kept.landing(l.before), l.asked) << c.what << ", landing " << landing;
            // Called after each landing, as a window learns its room; the next landing's before is
            // judged against this.
            kept.given(l.given);
            ++landing;
        }
    }
}

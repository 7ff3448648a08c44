#include <gtest/gtest.h>

#include "model/Project.h"

using namespace sfk;

TEST(Project, NewProjectDefaults) {
    TProject p;
    p.ProjectName = "x";
    p.SetOptionBit(poCalcTProm, true);
    p.NewProject(300);
    EXPECT_EQ(p.ProjectName, "Новый перекресток");
    EXPECT_EQ(p.SystemID, 1);
    EXPECT_EQ(p.ProjectOptions, 0);
    EXPECT_EQ(p.AllRedTime, 255);
}

TEST(Project, SystemIdOutsideRangeBecomesOne) {
    EXPECT_EQ(TProject::NormalizeSystemID(0), 1);
    EXPECT_EQ(TProject::NormalizeSystemID(2), 2);
    EXPECT_EQ(TProject::NormalizeSystemID(3), 1);
}

TEST(Tables, LampAndStateMasks) {
    // Every lit lamp belongs to the kind's lamps; blinking lamps are lit; states outside the
    // allowed set light nothing except where the table says so.
    for (int k = 0; k < TrendKindCount; ++k)
        for (int s = 0; s < SignalStateCount; ++s) {
            EXPECT_EQ(LitLamps[k][s] & ~KindLamps[k], 0) << k << "/" << s;
            EXPECT_EQ(BlinkLamps[k][s] & ~LitLamps[k][s], 0) << k << "/" << s;
        }
    EXPECT_TRUE(StateAllowed(TTrendKind::TramStop, TSignalState::AllRed));
    EXPECT_FALSE(StateAllowed(TTrendKind::Call, TSignalState::AllRed));
}

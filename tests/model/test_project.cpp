#include <gtest/gtest.h>

#include "model/Project.h"
#include "scheme/core/qxTrendLabel.h"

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

#include "ModelFixtures.h"

TEST(Project, ClearEmptiesEveryListAndResetsThePhases) {
    auto model = test::MakeHeadsModel(12);
    TProject p;
    p.ControllerList.Add(*model);
    TTrendGroup* g = p.TrendGroupList.Add(TTrendKind::Transport);
    p.TrendGroupList.Add(TTrendKind::TramLeft);
    TPhaseStg& s = p.PhaseStorage;
    s.WorkPhaseList.First()->SetTrendOpen(g->Trend(0), true);
    s.WorkPhaseList.Append(false);
    s.Call1PhaseList.Insert(1, true);
    s.Call1PhaseList.SetCallUsed(true);
    s.DispPhaseList.Append(false)->SetNextPhase(s.WorkPhaseList.Last());
    s.OnCycleAdded();

    p.NewProject(6);
    EXPECT_EQ(p.ControllerList.Count(), 0);
    EXPECT_EQ(p.TrendGroupList.Count(), 0);
    EXPECT_EQ(s.WorkPhaseList.Count(), 1);
    EXPECT_EQ(s.DispPhaseList.Count(), 0);
    EXPECT_EQ(s.Call1PhaseList.Count(), 2);
    EXPECT_FALSE(s.Call1PhaseList.CallUsed());
    EXPECT_EQ(s.CycleCount(), 0);
    EXPECT_TRUE(s.WorkPhaseList.First()->CycleTimes().empty());
    EXPECT_TRUE(s.WorkPhaseList.First()->Trends().Empty());
    EXPECT_EQ(s.AllRedPhase()->MinTime(), 6);
    EXPECT_EQ(p.AllRedTime, 6);
}

TEST(Project, CyclesAddAndRemoveDurationsOfEveryWorkAndCallPhase) {
    TProject p;
    p.NewProject();
    auto& work = p.PhaseStorage.WorkPhaseList;
    work.First()->SetMinTime(5);
    p.CycleList.AddCycle();
    p.CycleList.AddCycle();
    ASSERT_EQ(work.First()->CycleTimes().size(), 2u);
    EXPECT_EQ(work.First()->CycleTime(1), 5);
    work.First()->SetCycleTime(1, 9);
    EXPECT_TRUE(p.CycleList.DeleteCycle(0));
    ASSERT_EQ(work.First()->CycleTimes().size(), 1u);
    EXPECT_EQ(work.First()->CycleTime(0), 9);
    p.NewProject();
    EXPECT_EQ(p.CycleList.Count(), 0);
    EXPECT_EQ(p.PhaseStorage.WorkPhaseList.First()->CycleTimes().size(), 0u);
    EXPECT_EQ(p.DayPlanList.Count(), 1);
}

// The scheme keeps one slot of objects per listed direction, in the model's order, as
// direction groups come and go.
TEST(Project, SchemeFollowsTheListedDirections) {
    TProject p;
    p.TrendGroupList.Add(TTrendKind::Transport);
    p.TrendGroupList.Add(TTrendKind::TramLeft); // three listed aspects, the stop hidden
    p.TrendGroupList.Add(TTrendKind::Pedestrian);
    ASSERT_EQ(p.Scheme.DirectionCount(), 5);
    auto label = [](const char* text) {
        auto l = std::make_unique<TqxTrendLabel>();
        l->Text = text;
        return l;
    };
    p.Scheme.AddObject(0, label("1Т"));
    p.Scheme.AddObject(4, label("3П"));
    p.TrendGroupList.Delete(1);
    ASSERT_EQ(p.Scheme.DirectionCount(), 2);
    EXPECT_EQ(p.Scheme.Objects(1).size(), 1u);
    p.PhaseStorage.Call1PhaseList.SetCallUsed(true);
    EXPECT_EQ(p.Scheme.DirectionCount(), 3);
    p.NewProject();
    EXPECT_EQ(p.Scheme.DirectionCount(), 0);
    EXPECT_EQ(p.Scheme.ObjectCount(), 0);
}

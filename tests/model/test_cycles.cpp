/*
 * Checks the cycle list. Adding and deleting cycles fires callbacks that keep per-phase duration
 * lists in step, and lookups outside the list give nothing. The two built-in cycles are held
 * outside the list, and day plan entries keep reference counts that block deleting a cycle still
 * in use. A further check covers the name shown in reports, and another that built-in cycles keep
 * their identity across new projects. FakePhases stands in for the phase storage, so each of its
 * duration lists must follow the cycle order that the list reports through its callbacks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/Cycles.h"
#include "model/DayPlans.h"
#include "model/Project.h"

using namespace sfk;

namespace {
// Stands in for the phases: one duration list per phase, kept in step by the callbacks.
struct FakePhases {
    std::vector<int> minTime;
    std::vector<std::vector<int>> times;
    // Sizes one empty duration list per phase before hooking the callbacks: OnCycleAdded appends
    // each phase's minimum time, and OnCycleDeleted erases the entry at the deleted index from
    // every list.
    void Wire(TCycleList& list) {
        times.assign(minTime.size(), {});
        // The lambdas capture this, so the FakePhases object must outlive any use of the callbacks
        // by the list.
        list.OnCycleAdded = [this] {
            for (size_t p = 0; p < minTime.size(); ++p)
                times[p].push_back(minTime[p]);
        };
        list.OnCycleDeleted = [this](int i) {
            for (auto& t : times)
                t.erase(t.begin() + i);
        };
    }
};
} // namespace

TEST(Cycles, AddAndDeleteKeepPhaseDurationsInStep) {
    TCycleList list;
    FakePhases phases{{5, 7, 1}, {}};
    phases.Wire(list);
    TCycle* c0 = list.AddCycle();
    ASSERT_NE(c0, nullptr);
    // A new cycle gets the default name, and each phase receives its minimum time as that cycle's
    // duration: 5, 7 and 1.
    EXPECT_EQ(c0->Name(), "Новый цикл");
    EXPECT_EQ(phases.times, (std::vector<std::vector<int>>{{5}, {7}, {1}}));

    list.AddCycle();
    phases.times[0][1] = 20; // the second cycle's own durations
    phases.times[1][1] = 21;
    // Deleting cycle 0 erases index 0 in every phase list, so the second cycle's 20 and 21 move to
    // the front while phase 2 keeps the 1 it got for that cycle.
    EXPECT_TRUE(list.DeleteCycle(0));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(phases.times, (std::vector<std::vector<int>>{{20}, {21}, {1}}));

    // Clearing must also go through the deletion callback, since the three phase lists end up
    // empty but still present.
    list.ClearCycles();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(phases.times, (std::vector<std::vector<int>>{{}, {}, {}}));
}

TEST(Cycles, LookUpOutsideTheListGivesNothing) {
    TCycleList list;
    list.AddCycle();
    EXPECT_EQ(list.CycleByIndex(-1), nullptr);
    EXPECT_EQ(list.CycleByIndex(1), nullptr);
    EXPECT_NE(list.CycleByIndex(0), nullptr);
    EXPECT_FALSE(list.DeleteCycle(1));
    // The built-in cycles are not members of the list, so IndexOf gives -1 for them while
    // IsBuiltIn still recognises them.
    EXPECT_EQ(list.IndexOf(list.YellowFlashCycle()), -1);
    EXPECT_TRUE(list.IsBuiltIn(list.LightsOffCycle()));
    EXPECT_FALSE(list.IsBuiltIn(list.CycleByIndex(0)));
}

TEST(Cycles, SelectedCycleCannotBeDeletedUntilReleased) {
    TCycleList list;
    TCycle* c = list.AddCycle();
    TDayPlan plan("p", list.LightsOffCycle());
    // RefCount counts the day plan entries that select a cycle; moving entry 0 from the lights-off
    // cycle to c moves the count with it.
    plan.Entry(0)->SetEntryCycle(c);
    EXPECT_EQ(c->RefCount(), 1);
    EXPECT_EQ(list.LightsOffCycle()->RefCount(), 0);
    EXPECT_FALSE(list.CanDeleteCycle(0));
    EXPECT_FALSE(list.DeleteCycle(0));
    EXPECT_EQ(list.Count(), 1);

    // Pointing the entry at another cycle releases c, and only then can it be deleted.
    plan.Entry(0)->SetEntryCycle(list.YellowFlashCycle());
    EXPECT_EQ(c->RefCount(), 0);
    EXPECT_TRUE(list.DeleteCycle(0));
    plan.Entry(0)->SetEntryCycle(nullptr);
}

TEST(Cycles, ReportDisplayName) {
    struct Case {
        const char* name;
        int index;
        const char* shown;
    } cases[] = {
        {"Утро", 0, "Утро"},
        {"  Вечер \t", 2, "Вечер"},
        {"", 0, "Рабочий цикл № 1"},
        {"   ", 4, "Рабочий цикл № 5"},
        {"Новый цикл", 1, "Рабочий цикл № 2"},
        {" Новый цикл ", 6, "Рабочий цикл № 7"},
        {"Новый цикл 2", 1, "Новый цикл 2"},
    };
    // Names are trimmed of spaces and tabs. An empty result, or exactly the default new-cycle
    // name, is replaced by the numbered form using index + 1, while a longer name that merely
    // starts with the default is kept.
    for (const Case& c : cases)
        EXPECT_EQ(CycleDisplayName(TCycle(c.name), c.index), c.shown) << c.name;
}

TEST(Cycles, BuiltInCyclesSurviveNewProjectsOutsideTheList) {
    TProject p;
    p.NewProject();
    TCycle* yf = p.CycleList.YellowFlashCycle();
    TCycle* off = p.CycleList.LightsOffCycle();
    EXPECT_EQ(yf->Name(), "ЖМ");
    EXPECT_EQ(off->Name(), "ОС");
    // Each round adds a cycle and selects it in the first day plan, so NewProject must drop the
    // cycle and its reference while handing back the same built-in objects.
    for (int i = 0; i < 3; ++i) {
        p.CycleList.AddCycle();
        p.DayPlanList.DayPlanByIndex(0)->Entry(0)->SetEntryCycle(p.CycleList.CycleByIndex(0));
        p.NewProject();
        EXPECT_EQ(p.CycleList.Count(), 0);
        EXPECT_EQ(p.CycleList.YellowFlashCycle(), yf);
        EXPECT_EQ(p.CycleList.LightsOffCycle(), off);
        EXPECT_EQ(off->RefCount(), 1); // the new day plan's entry
        EXPECT_EQ(yf->RefCount(), 0);
    }
}

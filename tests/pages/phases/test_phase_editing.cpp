// The phase editors' rules over the model: menus, clicks, add and delete, call lists.
#include <gtest/gtest.h>

#include "pages/phases/PhaseEditing.h"
#include "pages/phases/PhaseGridCells.h"
#include "pages/phases/PhaseMenus.h"
#include "pages/phases/SpecPhaseGridCells.h"
#include "tests/pages/phases/PhaseFixture.h"

using namespace sfk;

TEST(PhaseMenus, NumberMenuOfPhaseFive) {
    test::TTwoPhases f;
    f.p2->SetNumber(5);
    const auto items = PhaseNumberItems(f.s, *f.p2);
    ASSERT_EQ(items.size(), 28u);
    for (const TMenuItemSpec& item : items) {
        EXPECT_TRUE(IsOfferedPhaseNumber(item.Tag)) << item.Tag;
        EXPECT_EQ(item.Text, "Ф" + QString::number(item.Tag));
        EXPECT_EQ(item.Checked, item.Tag == 5) << item.Tag;
        EXPECT_EQ(item.Enabled, item.Tag != 1) << item.Tag; // 1 is P1's
    }
    for (int n : {0, 13, 14, 15, 32})
        EXPECT_FALSE(IsOfferedPhaseNumber(n));
    EXPECT_TRUE(CanTakeNumber(f.s, *f.p2, 5));
    EXPECT_FALSE(CanTakeNumber(f.s, *f.p2, 1));
    EXPECT_FALSE(CanTakeNumber(f.s, *f.p2, 14));
}

TEST(PhaseMenus, SuccessorMenuSections) {
    test::TTwoPhases f;
    TPhase* sp = f.s.DispPhaseList.Append(false); // number 3
    sp->SetNextPhase(f.p2);
    bool on = false;
    AddCallPhase(f.s.Call2PhaseList, nullptr, &on); // number 4
    ASSERT_TRUE(on);
    std::vector<QString> texts;
    for (const TMenuItemSpec& i : SuccessorItems(f.s, *sp)) {
        texts.push_back(i.Text);
        EXPECT_EQ(i.Checked, i.Tag == 2 && !i.IsSeparator()) << i.Text.toStdString();
        EXPECT_EQ(i.Enabled, i.Tag != 3 || i.IsSeparator()) << i.Text.toStdString();
    }
    EXPECT_EQ(texts,
              (std::vector<QString>{"КК", "", "Ф1", "Ф2", "", "Ф3 (спецфаза)", "", "Ф4 (ТВП2)"}));
}

TEST(PhaseMenus, StepMenuOnlyExpandedWithCertifiedNeverForTheLastCopy) {
    test::TTwoPhases f;
    TPhaseList& call = f.s.Call1PhaseList; // copy of P2 (3 steps), copy of P1 (3 steps)
    const auto D = TStepMode::Detailed, C = TStepMode::Collapsed;
    struct Case {
        const TPhaseList* list;
        TStepMode mode;
        bool certified;
        int column;
        bool offered;
    } cases[] = {
        {&f.s.WorkPhaseList, D, true, 2, true},
        {&f.s.WorkPhaseList, D, false, 2, false},
        {&f.s.WorkPhaseList, C, true, 2, false},
        {&f.s.WorkPhaseList, D, true, 0, false},
        {&call, D, true, 1, false},
        {&call, D, true, 2, true},
        {&call, D, true, 6, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepMenuOffered(*c.list, c.mode, c.certified, c.column), c.offered) << c.column;

    TStepMark mark = StepMarkAt(call, D, true, 6);
    EXPECT_EQ(mark.Phase, call.Last());
    EXPECT_FALSE(mark.Enabled) << "the last copied phase cannot be marked";
    EXPECT_TRUE(StepMarkAt(call, D, true, 2).Enabled);
    f.p1->SetStepFlag(1, true);
    mark = StepMarkAt(f.s.WorkPhaseList, D, true, 2);
    EXPECT_TRUE(mark.Valid && mark.Checked);
    EXPECT_EQ(mark.Sub, 1);
    EXPECT_FALSE(StepMarkAt(f.s.WorkPhaseList, D, false, 2).Checked);
}

TEST(PhaseEditing, PressSelectsThePhaseOfAMainStepAndTellsWhatToDo) {
    test::TTwoPhases f;
    TPhaseGridCells cells(f.s.WorkPhaseList, f.p.TrendGroupList);
    cells.Refresh(TStepMode::Detailed, true);
    TPhaseSelection sel;
    struct Case {
        int c, r;
        bool right;
        TPhase* phase;
        TPressAction action;
        int stepColumn;
    } cases[] = {
        {1, 1, false, f.p1, TPressAction::EditMinTime, -1},
        {5, 2, false, f.p2, TPressAction::ToggleTrend, -1},
        {5, 0, true, f.p2, TPressAction::NumberMenu, -1},
        {5, 0, false, f.p2, TPressAction::None, -1},
        {3, 2, true, nullptr, TPressAction::StepMenu, 3},
        {3, 2, false, nullptr, TPressAction::None, 3},
        {0, 2, true, nullptr, TPressAction::None, 0},
    };
    for (const Case& c : cases) {
        const TPress press = PressPhaseGrid(cells, sel, c.c, c.r, c.right, true);
        EXPECT_EQ(sel.Phase, c.phase) << c.c << "," << c.r;
        EXPECT_EQ(press.Action, c.action) << c.c << "," << c.r;
        EXPECT_EQ(sel.StepColumn, c.stepColumn) << c.c << "," << c.r;
        EXPECT_EQ(sel.Row, c.phase ? c.r : -1);
    }
}

TEST(PhaseEditing, CallGridsToggleAnyDirectionButTheOtherListsCallDirection) {
    test::TTwoPhases f;
    AddCallPhase(f.s.Call1PhaseList, nullptr, nullptr);
    AddCallPhase(f.s.Call2PhaseList, nullptr, nullptr);
    TTrend* call1 = f.s.Call1PhaseList.CallGroup()->Trend(0);
    TTrend* call2 = f.s.Call2PhaseList.CallGroup()->Trend(0);
    EXPECT_TRUE(CanToggleTrend(f.s.Call1PhaseList, *f.a));
    EXPECT_TRUE(CanToggleTrend(f.s.Call1PhaseList, *call1));
    EXPECT_FALSE(CanToggleTrend(f.s.Call1PhaseList, *call2));
    EXPECT_FALSE(CanToggleTrend(f.s.WorkPhaseList, *call1));
    EXPECT_TRUE(CanToggleTrend(f.s.WorkPhaseList, *f.a));
    EXPECT_EQ(MaxMinTime(*f.s.Call1PhaseList.ByIndex(1)), 255);
}

TEST(PhaseEditing, MinTimeOfAWorkPhaseIsBoundByItsSmallestCycleTime) {
    test::TTwoPhases f;
    EXPECT_EQ(MaxMinTime(*f.p1), 255) << "without cycles";
    f.p.CycleList.AddCycle();
    f.p1->SetCycleTime(0, 12);
    EXPECT_EQ(MaxMinTime(*f.p1), 12);
}

TEST(PhaseEditing, WorkAndSpecialAddAfterTheSelectionAndDeleteToTheNeighbour) {
    test::TTwoPhases f;
    TPhaseList& work = f.s.WorkPhaseList;
    TPhase* added = AddPhase(work, f.p1);
    EXPECT_EQ(work.IndexOf(added), 1);
    EXPECT_TRUE(added->IsTrendOpen(f.a)) << "a copy of the selected phase";
    TPhase* appended = AddPhase(work, nullptr);
    EXPECT_EQ(work.Last(), appended);
    EXPECT_TRUE(appended->IsTrendOpen(f.b));

    EXPECT_EQ(DeleteNeighbour(work, added), f.p2) << "the next one";
    EXPECT_EQ(DeleteNeighbour(work, appended), f.p2) << "the previous one for the last";
    while (work.Count() > 1)
        work.Delete(work.Last());
    EXPECT_EQ(DeleteNeighbour(work, work.First()), nullptr);

    TPhase* sp = AddPhase(f.s.DispPhaseList, nullptr);
    EXPECT_EQ(sp->NextPhase(), f.s.AllRedPhase());
}

TEST(PhaseEditing, ASpecialPhaseWhoseSuccessorGoesFallsBackToAllRed) {
    test::TTwoPhases f;
    TPhase* sp = AddPhase(f.s.DispPhaseList, nullptr);
    SetSuccessor(f.s, *sp, f.p2->Number());
    EXPECT_EQ(sp->NextPhase(), f.p2);
    DeletePhase(f.s.WorkPhaseList, f.p2);
    EXPECT_EQ(sp->NextPhase(), f.s.AllRedPhase());
    TSpecPhaseGridCells cells(f.s);
    EXPECT_EQ(cells.Text(2, 1), "КК");
    SetSuccessor(f.s, *sp, 30); // no phase carries it
    EXPECT_EQ(sp->NextPhase(), f.s.AllRedPhase());
}

TEST(PhaseEditing, CallListIsSwitchedOnWithItsFirstInnerPhaseAndOffWithItsLast) {
    test::TTwoPhases f;
    TPhaseList& call = f.s.Call2PhaseList;
    const int groups = f.p.TrendGroupList.Count();
    bool on = false;
    TPhase* first = AddCallPhase(call, nullptr, &on);
    EXPECT_TRUE(on);
    EXPECT_EQ(call.IndexOf(first), 1);
    EXPECT_EQ(f.p.TrendGroupList.Count(), groups + 1);
    TPhase* second = AddCallPhase(call, first, &on);
    EXPECT_FALSE(on);
    EXPECT_EQ(call.IndexOf(second), 2);

    EXPECT_EQ(DeleteNeighbour(call, second), first) << "the copy is skipped";
    EXPECT_EQ(DeleteNeighbour(call, first), second);
    DeletePhase(call, second);
    EXPECT_TRUE(call.CallUsed());
    EXPECT_EQ(DeleteNeighbour(call, first), nullptr);
    DeletePhase(call, first);
    EXPECT_FALSE(call.CallUsed());
    EXPECT_EQ(f.p.TrendGroupList.Count(), groups);
    EXPECT_EQ(f.s.RealPhaseCount(), 2);
}

TEST(PhaseEditing, DroppingCall2PhasesSwitchesTheListOff) {
    test::TTwoPhases f;
    EXPECT_FALSE(DropCall2Phases(f.s));
    TPhase* inner = AddCallPhase(f.s.Call2PhaseList, nullptr, nullptr);
    AddCallPhase(f.s.Call2PhaseList, inner, nullptr);
    TPhase* sp = AddPhase(f.s.DispPhaseList, nullptr);
    SetSuccessor(f.s, *sp, inner->Number());
    EXPECT_TRUE(DropCall2Phases(f.s));
    EXPECT_EQ(f.s.Call2PhaseList.Count(), 2);
    EXPECT_FALSE(f.s.Call2PhaseList.CallUsed());
    EXPECT_EQ(sp->NextPhase(), f.s.AllRedPhase());
}

TEST(PhaseEditing, AddingStopsAtTwentyEightRealPhases) {
    test::TTwoPhases f;
    while (f.s.CanAddPhase())
        AddPhase(f.s.WorkPhaseList, nullptr);
    EXPECT_EQ(f.s.RealPhaseCount(), 28);
}

TEST(PhaseEditing, TwoDigitsInQuickSuccessionMakeOneNumber) {
    auto free = [](int n) { return n != 12; };
    struct Step {
        int digit;
        int64_t at;
        int number;
    };
    const std::vector<Step> steps = {
        {1, 0, 1}, {6, 500, 16}, {2, 800, 2}, {5, 2000, 5}, {1, 3100, 1}, {2, 3200, 2},
    };
    TNumberTyping typing;
    for (const Step& s : steps)
        EXPECT_EQ(typing.Type(s.digit, s.at, free), s.number) << s.at;
}

TEST(PhaseEditing, QuickCallOnlyWithInnerCallPhases) {
    test::TTwoPhases f;
    SetCallOption(f.p, poQuickCall, true);
    EXPECT_FALSE(f.p.HasOption(poQuickCall));
    SetCallOption(f.p, poUseRedBlink, true);
    EXPECT_TRUE(f.p.HasOption(poUseRedBlink));
    TPhase* inner = AddCallPhase(f.s.Call2PhaseList, nullptr, nullptr);
    SetCallOption(f.p, poQuickCall, true);
    EXPECT_TRUE(f.p.HasOption(poQuickCall));
    DropIdleQuickCall(f.p);
    EXPECT_TRUE(f.p.HasOption(poQuickCall));
    DeletePhase(f.s.Call2PhaseList, inner);
    DropIdleQuickCall(f.p);
    EXPECT_FALSE(f.p.HasOption(poQuickCall));
    EXPECT_TRUE(f.p.HasOption(poUseRedBlink));
}

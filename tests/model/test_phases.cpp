/*
 * Checks the phase storage and its phase lists. Each phase makes a transition to the next, derived
 * from the closing and opening countdowns of the directions that change. The file also covers the
 * flattened step sequence used for display, phase numbering, cycle durations, call lists with
 * their call group, and how removing groups or phases spreads to the other lists. A phase's
 * StepPoints are the distinct non-zero countdown values of its transition in ascending order, in
 * seconds before the next phase; steps run from the largest point down to zero. The work list is
 * cyclic, call lists hold copies of work phases, and building with recalculation suspended must
 * give the same state.
 */
#include <gtest/gtest.h>

#include "model/ModelError.h"
#include "model/Project.h"

using namespace sfk;
using S = TSignalState;

namespace {

using Points = std::vector<uint8_t>;

// A transport direction with blinking green 6, yellow 3, red-yellow 2.
TTrend* AddTransport(TProject& p) {
    // Closing such a direction therefore contributes points 3 and 6, and opening it contributes
    // point 2.
    TTrend* t = p.TrendGroupList.Add(TTrendKind::Transport)->Trend(0);
    t->SetTime(S::GreenBlink, 6);
    t->SetTime(S::Yellow, 3);
    t->SetTime(S::RedYellow, 2);
    return t;
}

// Collects the phase numbers in list order.
std::vector<int> Numbers(const TPhaseList& l) {
    std::vector<int> v;
    for (const TPhase* p : l)
        v.push_back(p->Number());
    return v;
}

// Two transport directions, a open only in the first work phase and b only in the second, so each
// transition closes one and opens the other. Members initialise in declaration order, so p must
// come before the trends and the phases.
struct TwoPhases {
    TProject p;
    TTrend* a = AddTransport(p);
    TTrend* b = AddTransport(p);
    TPhase* p1 = p.PhaseStorage.WorkPhaseList.First();
    TPhase* p2 = p.PhaseStorage.WorkPhaseList.Append(false);
    TwoPhases() {
        p1->SetTrendOpen(a, true);
        p2->SetTrendOpen(b, true);
    }
};

} // namespace

TEST(Phases, TwoPhaseExampleStepsAndStates) {
    TwoPhases f;
    // Points 6 and 3 come from a's blinking green and yellow, and point 2 from b's red-yellow. The
    // step lengths are the gaps 6-3, 3-2 and 2-0, and the transition lasts as long as the largest
    // point, 6.
    EXPECT_EQ(f.p1->StepPoints(), (Points{2, 3, 6}));
    EXPECT_EQ(f.p1->StepLength(0), 3);
    EXPECT_EQ(f.p1->StepLength(1), 1);
    EXPECT_EQ(f.p1->StepLength(2), 2);
    EXPECT_EQ(f.p1->TransitionLength(), 6);
    // Index 0 is the main step; step 1 covers 6..3, step 2 covers 3..2 and step 3 covers 2..0, so
    // b turns red-yellow only in the last two seconds.
    const S aStates[] = {S::ExtraGreen, S::GreenBlink, S::Yellow, S::Yellow};
    const S bStates[] = {S::ExtraRed, S::ExtraRed, S::ExtraRed, S::RedYellow};
    for (int j = 0; j <= 3; ++j) {
        EXPECT_EQ(f.p1->StateAt(*f.a, j), aStates[j]) << j;
        EXPECT_EQ(f.p1->StateAt(*f.b, j), bStates[j]) << j;
    }
    EXPECT_EQ(f.p2->StateAt(*f.a, 0), S::ExtraRed);
    EXPECT_EQ(f.p2->StateAt(*f.b, 0), S::ExtraGreen);
    EXPECT_EQ(f.p2->StepPoints(), (Points{2, 3, 6})) << "the list is cyclic";
}

TEST(Phases, FlattenedSequence) {
    TwoPhases f;
    const TPhaseList& work = f.p.PhaseStorage.WorkPhaseList;
    const auto D = TStepMode::Detailed, C = TStepMode::Collapsed;
    // Detailed mode gives each phase its main step plus one step per transition step, 1 + 3 twice;
    // collapsed mode folds each transition into one step, 1 + 1 twice.
    ASSERT_EQ(work.StepCount(D), 8);
    ASSERT_EQ(work.StepCount(C), 4);

    // With no cycle (index -1) main steps last the minimum time, 1 by default. Phase 1 therefore
    // runs 0..1, its transition steps last 3, 1 and 2, and phase 2 starts at 7.
    const int starts[] = {0, 1, 4, 5, 7, 8, 11, 12};
    const int durations[] = {1, 3, 1, 2, 1, 3, 1, 2};
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(work.StepStart(s, D, -1), starts[s]) << s;
        EXPECT_EQ(work.StepDuration(s, D, -1), durations[s]) << s;
    }
    // Main steps carry the phase caption and transition steps a shared marker; step 3 is a
    // transition, so it belongs to no phase.
    EXPECT_EQ(work.StepCaption(0, D), "Ф1");
    EXPECT_EQ(work.StepCaption(4, D), "Ф2");
    EXPECT_EQ(work.StepCaption(5, D), ">>");
    EXPECT_EQ(work.PhaseOfStep(4, D), f.p2);
    EXPECT_EQ(work.PhaseOfStep(3, D), nullptr);
    EXPECT_EQ(work.FirstStepOf(f.p2, D), 4);
    EXPECT_EQ(work.FirstStepOf(f.p2, C), 2);
    // Step 6 is phase 2's second transition step: Sub is 0 for the main step and 1..3 for the
    // transition steps.
    TStepLocation at = work.Locate(6, D);
    EXPECT_EQ(at.Phase, f.p2);
    EXPECT_EQ(at.Sub, 2);
    EXPECT_EQ(work.StepState(*f.a, 3, D), StateIndex(S::Yellow));
    // In step 7, the last two seconds before phase 1 returns, b is closing and shows yellow, whose
    // index follows blinking green.
    EXPECT_EQ(work.StepState(*f.b, 7, D), StateIndex(S::GreenBlink) + 1) << "yellow";

    // Collapsed: main step 1 or 6, transition 8/6/10/11.
    EXPECT_EQ(work.StepState(*f.a, 0, C), 1);
    EXPECT_EQ(work.StepState(*f.b, 0, C), 6);
    EXPECT_EQ(work.StepState(*f.a, 1, C), StepCodeCloses);
    EXPECT_EQ(work.StepState(*f.b, 1, C), StepCodeOpens);
    // The collapsed transition step starts at 1 and lasts the whole 6-second transition, so phase
    // 2's main step starts at 7, and two rounds of 1 + 6 give 14.
    EXPECT_EQ(work.StepStart(1, C, -1), 1);
    EXPECT_EQ(work.StepDuration(1, C, -1), 6);
    EXPECT_EQ(work.StepStart(2, C, -1), 7);
    EXPECT_EQ(work.CycleLengthText(-1), "14 с");

    // Step numbers outside 0..7 throw, negative ones included, and the message carries the number.
    for (int bad : {8, -1, 100}) {
        try {
            work.Locate(bad, D);
            FAIL() << bad;
        } catch (const EModelError& e) {
            EXPECT_EQ(e.what(), "Incorrect Step number " + std::to_string(bad));
        }
    }
}

TEST(Phases, CollapsedCodesForDirectionsOpenOrClosedThroughout) {
    TwoPhases f;
    TTrend* c = AddTransport(f.p);
    f.p1->SetTrendOpen(c, true);
    f.p2->SetTrendOpen(c, true);
    TTrend* d = AddTransport(f.p);
    const TPhaseList& work = f.p.PhaseStorage.WorkPhaseList;
    // c stays open across the transition and d stays closed, so neither gets the closes or opens
    // code; in detailed mode c keeps its open state during transition steps.
    EXPECT_EQ(work.StepState(*c, 1, TStepMode::Collapsed), StepCodeOpenBoth);
    EXPECT_EQ(work.StepState(*d, 1, TStepMode::Collapsed), StepCodeClosedBoth);
    EXPECT_EQ(work.StepState(*c, 2, TStepMode::Detailed), StateIndex(S::ExtraGreen));
}

TEST(Phases, ClosingOnlyGivesTwoSteps) {
    TProject p;
    TTrend* a = AddTransport(p);
    TPhase* p1 = p.PhaseStorage.WorkPhaseList.First();
    TPhase* p2 = p.PhaseStorage.WorkPhaseList.Append(false);
    p1->SetTrendOpen(a, true);
    // With only a closing, the points come from blinking green 6 and yellow 3, which gives two
    // steps of 3 seconds each.
    EXPECT_EQ(p1->StepPoints(), (Points{3, 6}));
    EXPECT_EQ(p1->StepLength(0), 3);
    EXPECT_EQ(p1->StepLength(1), 3);
    EXPECT_EQ(p1->StateAt(*a, 1), S::GreenBlink);
    EXPECT_EQ(p1->StateAt(*a, 2), S::Yellow);
    // Opening with red-yellow 2 and advance green 0: the zero is dropped.
    EXPECT_EQ(p2->StepPoints(), (Points{2}));
    a->SetTime(S::RedYellow, 0);
    EXPECT_TRUE(p2->StepPoints().empty()) << "times changes recompute the transitions";
}

// Closing with advance red 2, yellow 4, blinking green 6 and opening with advance green 3,
// red-yellow 5, as far as each kind allows those states: the steps and states of one direction
// open in the first of two phases.
TEST(Phases, TransitionsFollowTheStatesEachKindAllows) {
    struct Row {
        TTrendKind kind;
        Points closing, opening;
        std::vector<S> closingStates, openingStates;
    };
    // Points are countdowns, not sums: advance red 2, yellow 4 and blinking green 6 mean blinking
    // green over 6..4, yellow over 4..2 and advance red over 2..0. Pedestrian and arrow kinds drop
    // yellow and red-yellow, while tram-middle and call keep only advance red and advance green.
    const Points full = {2, 4, 6}, blinkRed = {2, 6}, red = {2};
    const std::vector<S> fullStates = {S::GreenBlink, S::Yellow, S::AdvanceRed};
    const std::vector<S> blinkRedStates = {S::GreenBlink, S::AdvanceRed};
    const Row rows[] = {
        {TTrendKind::Transport, full, {3, 5}, fullStates, {S::RedYellow, S::AdvanceGreen}},
        {TTrendKind::Pedestrian, blinkRed, {3}, blinkRedStates, {S::AdvanceGreen}},
        {TTrendKind::PedestrianGB, blinkRed, {3}, blinkRedStates, {S::AdvanceGreen}},
        {TTrendKind::Arrow, blinkRed, {3}, blinkRedStates, {S::AdvanceGreen}},
        {TTrendKind::ArrowGB, blinkRed, {3}, blinkRedStates, {S::AdvanceGreen}},
        {TTrendKind::TramMiddle, red, {3}, {S::AdvanceRed}, {S::AdvanceGreen}},
        {TTrendKind::Call, red, {3}, {S::AdvanceRed}, {S::AdvanceGreen}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(KindIndex(r.kind));
        TProject p;
        TTrendGroup* g = p.TrendGroupList.Add(r.kind);
        TTrend* d = g->Trend(0);
        // A group may hold directions of other kinds, so the last direction of the tested kind is
        // the one used.
        for (TTrend* t : *g)
            if (t->Kind() == r.kind)
                d = t;
        d->SetTime(S::AdvanceRed, 2);
        d->SetTime(S::Yellow, 4);
        d->SetTime(S::GreenBlink, 6);
        d->SetTime(S::AdvanceGreen, 3);
        d->SetTime(S::RedYellow, 5);
        TPhase* p1 = p.PhaseStorage.WorkPhaseList.First();
        TPhase* p2 = p.PhaseStorage.WorkPhaseList.Append(false);
        p1->SetTrendOpen(d, true);
        ASSERT_EQ(p1->StepPoints(), r.closing);
        ASSERT_EQ(p2->StepPoints(), r.opening);
        for (size_t j = 0; j < r.closingStates.size(); ++j)
            EXPECT_EQ(p1->StateAt(*d, int(j) + 1), r.closingStates[j]) << j;
        for (size_t j = 0; j < r.openingStates.size(); ++j)
            EXPECT_EQ(p2->StateAt(*d, int(j) + 1), r.openingStates[j]) << j;
        // Main-step states do not depend on the kind: open is extra green and closed is extra red.
        EXPECT_EQ(p1->StateAt(*d, 0), S::ExtraGreen);
        EXPECT_EQ(p2->StateAt(*d, 0), S::ExtraRed);
    }
}

// The stop aspect of a tram group is lit while every aspect is red or turning red, and goes
// dark as soon as one aspect shows advance green.
TEST(Phases, TramStopThroughATransition) {
    TProject p;
    auto* tram = static_cast<TTram*>(p.TrendGroupList.Add(TTrendKind::TramLeft));
    TTrend* left = tram->Trend(0);
    TTrend* middle = tram->Trend(1);
    TTrend* stop = tram->StopTrend();
    left->SetTime(S::AdvanceRed, 4);
    middle->SetTime(S::AdvanceGreen, 2);
    TPhase* p1 = p.PhaseStorage.WorkPhaseList.First();
    TPhase* p2 = p.PhaseStorage.WorkPhaseList.Append(false);
    p1->SetTrendOpen(left, true);
    p2->SetTrendOpen(middle, true);
    // The points are left's advance red 4 and middle's advance green 2.
    ASSERT_EQ(p1->StepPoints(), (Points{2, 4}));
    // Main step, advance red of the left aspect, advance green of the middle one.
    const S leftStates[] = {S::ExtraGreen, S::AdvanceRed, S::AdvanceRed};
    const S middleStates[] = {S::ExtraRed, S::ExtraRed, S::AdvanceGreen};
    // In step 1 left is turning red and middle is red, so the stop shows extra green; in step 2
    // middle shows advance green and the stop is red again.
    const S stopStates[] = {S::ExtraRed, S::ExtraGreen, S::ExtraRed};
    for (int j = 0; j <= 2; ++j) {
        EXPECT_EQ(p1->StateAt(*left, j), leftStates[j]) << j;
        EXPECT_EQ(p1->StateAt(*middle, j), middleStates[j]) << j;
        EXPECT_EQ(p1->StateAt(*stop, j), stopStates[j]) << j;
    }
}

TEST(Phases, EqualCountdownsGiveOneStepPoint) {
    TProject p;
    TTrend* a = p.TrendGroupList.Add(TTrendKind::Transport)->Trend(0);
    TTrend* b = p.TrendGroupList.Add(TTrendKind::Transport)->Trend(0);
    a->SetTime(S::Yellow, 3);
    b->SetTime(S::RedYellow, 3);
    TPhase* p1 = p.PhaseStorage.WorkPhaseList.First();
    TPhase* p2 = p.PhaseStorage.WorkPhaseList.Append(false);
    p1->SetTrendOpen(a, true);
    p2->SetTrendOpen(b, true);
    // a's yellow 3 and b's red-yellow 3 coincide, so the point is kept once and there is a single
    // transition step.
    EXPECT_EQ(p1->StepPoints(), (Points{3}));
}

TEST(Phases, SingleWorkPhaseHasNoStepsAndItsCopiesShareItsNumber) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    TPhase* only = s.WorkPhaseList.First();
    only->SetTrendOpen(AddTransport(p), true);
    // The only work phase follows itself, so nothing changes and there is no transition.
    EXPECT_EQ(only->StepCount(), 0);
    only->SetNumber(7);
    // Both call lists hold two copies of the work phase, and renumbering the phase renumbers them.
    for (const TPhaseList* call : {&s.Call1PhaseList, &s.Call2PhaseList})
        EXPECT_EQ(Numbers(*call), (std::vector<int>{7, 7}));
    // The last remaining work phase cannot be deleted.
    EXPECT_FALSE(s.CanDelete(only));
}

TEST(Phases, ResetGivesTheStartingLists) {
    TProject p;
    p.SetAllRedTime(5);
    TPhaseStg& s = p.PhaseStorage;
    s.WorkPhaseList.Append(true);
    s.DispPhaseList.Append(false);
    // Reset rebuilds every list with the all-red time it is given: one work phase numbered 1, two
    // copies of it in each call list, three all-red phases numbered 0 and no special phases, so 2
    // is the next free number.
    s.Reset(p.AllRedTime);
    EXPECT_EQ(Numbers(s.WorkPhaseList), (std::vector<int>{1}));
    EXPECT_EQ(Numbers(s.Call1PhaseList), (std::vector<int>{1, 1}));
    EXPECT_EQ(Numbers(s.Call2PhaseList), (std::vector<int>{1, 1}));
    EXPECT_EQ(Numbers(s.AllRedPhaseList), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(s.DispPhaseList.Count(), 0);
    EXPECT_EQ(s.AllRedPhase()->MinTime(), 5);
    EXPECT_EQ(s.RealPhaseCount(), 1);
    EXPECT_EQ(s.NextFreeNumber(), 2);
    // Neither the all-red phase nor a call-list copy of a work phase can be deleted directly.
    EXPECT_FALSE(s.CanDelete(s.AllRedPhase()));
    EXPECT_FALSE(s.CanDelete(s.Call1PhaseList.First()));
}

TEST(Phases, AllRedTimeFollowsTheProjectSetting) {
    TProject p;
    TTrend* a = AddTransport(p);
    p.PhaseStorage.WorkPhaseList.First()->SetTrendOpen(a, true);
    // The all-red time is clamped to 255, and the all-red phase's minimum time follows it.
    p.SetAllRedTime(300);
    EXPECT_EQ(p.AllRedTime, 255);
    EXPECT_EQ(p.PhaseStorage.AllRedPhase()->MinTime(), 255);
    // NewProject resets the lists with the all-red time it is given, here 4.
    p.NewProject(4);
    EXPECT_EQ(p.PhaseStorage.AllRedPhase()->MinTime(), 4);
    // Into the all-red state: the work phase's directions close.
    TTrend* b = AddTransport(p);
    p.PhaseStorage.WorkPhaseList.First()->SetTrendOpen(b, true);
    const TPhaseList& allRed = p.PhaseStorage.AllRedPhaseList;
    EXPECT_TRUE(allRed.First()->IsTrendOpen(b));
    // The first all-red list phase has b open, so its transition closes b at 3 and 6; the next
    // phase's transition opens b with red-yellow at 2.
    EXPECT_EQ(allRed.First()->StepPoints(), (Points{3, 6}));
    EXPECT_EQ(allRed.ByIndex(1)->StepPoints(), (Points{2}));
}

TEST(Phases, NormalizeNumbersSkipsThirteenToFifteen) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    for (int i = 1; i < 14; ++i)
        s.WorkPhaseList.Append(true);
    // Numbers are reassigned by list position, ignoring the 30 and skipping 13 to 15, so the 14
    // phases end at 16 and 17.
    s.WorkPhaseList.ByIndex(3)->SetNumber(30);
    s.NormalizeNumbers();
    EXPECT_EQ(Numbers(s.WorkPhaseList),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17}));
    // Call lists hold copies of the last and the first work phase, in that order, and follow the
    // new numbers.
    EXPECT_EQ(Numbers(s.Call1PhaseList), (std::vector<int>{17, 1}));
    EXPECT_EQ(Numbers(s.Call2PhaseList), (std::vector<int>{17, 1}));
    EXPECT_EQ(s.NextFreeNumber(), 18);
}

TEST(Phases, NormalizeNumbersCountsSpecialAndCallPhasesInUse) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    s.WorkPhaseList.Append(true);
    s.DispPhaseList.Append(false);
    s.Call1PhaseList.Insert(1, true);
    s.Call1PhaseList.SetCallUsed(true);
    s.Call2PhaseList.Insert(1, true); // not in use: left as it is
    int before = s.Call2PhaseList.ByIndex(1)->Number();
    s.NormalizeNumbers();
    // Work phases are numbered first, then special phases, then inner phases of call lists in use:
    // the inner Call1 phase gets 4, between the copies 2 and 1.
    EXPECT_EQ(Numbers(s.WorkPhaseList), (std::vector<int>{1, 2}));
    EXPECT_EQ(Numbers(s.DispPhaseList), (std::vector<int>{3}));
    EXPECT_EQ(Numbers(s.Call1PhaseList), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(s.Call2PhaseList.ByIndex(1)->Number(), before);
}

TEST(Phases, NewPhasesTakeTheNextFreeNumber) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    std::vector<int> got;
    for (int i = 0; i < 13; ++i)
        got.push_back(s.WorkPhaseList.Append(true)->Number());
    // Appends take the lowest free number, skipping 13 to 15.
    EXPECT_EQ(got, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17}));
    // A number goes back to the pool when its phase goes.
    s.WorkPhaseList.Delete(s.WorkPhaseList.ByIndex(4));
    // Deleting the phase numbered 5 frees that number, which is now the lowest gap.
    EXPECT_EQ(s.NextFreeNumber(), 5);
    // When 1..32 are all taken the next phase gets 32 again.
    for (TPhase* ph : s.WorkPhaseList)
        ph->SetNumber(40);
    // The work phases move to 40 while special phases fill 1..32 outside 13..15; with no gap left,
    // NextFreeNumber falls back to 32.
    for (int n = 1; n <= 32; ++n)
        if (n < 13 || n > 15)
            s.DispPhaseList.Append(false)->SetNumber(n);
    EXPECT_EQ(s.NextFreeNumber(), 32);
    // 13 counts as used even though no phase carries it.
    EXPECT_TRUE(s.UsedPhaseNumbers().test(13));
    EXPECT_TRUE(s.UsedPhaseNumbers().test(0)) << "the all-red phases carry 0";
    EXPECT_FALSE(s.UsedPhaseNumbers().test(33));
}

TEST(Phases, RenumberingAWorkPhaseKeepsAllCopiesInLine) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    TPhase* first = s.WorkPhaseList.First();
    TPhase* last = s.WorkPhaseList.Append(true);
    first->SetNumber(5);
    last->SetNumber(9);
    // Call lists show the last work phase and then the first, so 9 then 5.
    for (const TPhaseList* call : {&s.Call1PhaseList, &s.Call2PhaseList})
        EXPECT_EQ(Numbers(*call), (std::vector<int>{9, 5}));
    // With the last phase gone the first is also the last, so both copies become 5.
    s.WorkPhaseList.Delete(last);
    for (const TPhaseList* call : {&s.Call1PhaseList, &s.Call2PhaseList})
        EXPECT_EQ(Numbers(*call), (std::vector<int>{5, 5}));
    // A call phase or a special phase is renumbered alone.
    TPhase* inner = s.Call1PhaseList.Insert(1, true);
    inner->SetNumber(20);
    EXPECT_EQ(Numbers(s.Call1PhaseList), (std::vector<int>{5, 20, 5}));
    // FindByNumber gives the work phase itself for 5 rather than one of its copies, and null for a
    // number no phase has.
    EXPECT_EQ(s.FindByNumber(20), inner);
    EXPECT_EQ(s.FindByNumber(5), first);
    EXPECT_EQ(s.FindByNumber(33), nullptr);
}

TEST(Phases, DeletingASuccessorLeavesSpecialPhasesWithout) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    TPhase* target = s.WorkPhaseList.Append(true);
    TPhase* sp1 = s.DispPhaseList.Append(false);
    TPhase* sp2 = s.DispPhaseList.Append(false);
    sp1->SetNextPhase(target);
    sp2->SetNextPhase(target);
    TPhase* sp3 = s.DispPhaseList.Append(false);
    sp3->SetNextPhase(sp1);
    EXPECT_TRUE(s.CanDelete(target));
    // Deleting a phase clears NextPhase only where it pointed at that phase; sp3 still points at
    // sp1.
    s.WorkPhaseList.Delete(target);
    EXPECT_EQ(sp1->NextPhase(), nullptr);
    EXPECT_EQ(sp2->NextPhase(), nullptr);
    EXPECT_EQ(sp3->NextPhase(), sp1);
    // Inner call phases referred to go with a cleared list too.
    TPhase* inner = s.Call1PhaseList.Insert(1, true);
    sp3->SetNextPhase(inner);
    // Clearing a call list removes its inner phase, and references to it are cleared as on a
    // deletion.
    s.Call1PhaseList.Clear();
    EXPECT_EQ(sp3->NextPhase(), nullptr);
}

TEST(Phases, MinTimeRaisesCycleTimes) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    TPhase* ph = s.WorkPhaseList.First();
    s.OnCycleAdded();
    s.OnCycleAdded();
    // Cycle durations cannot fall below MinTime: raising it to 7 lifts 5 to 7 but leaves 10,
    // lowering it to 2 changes neither, and setting 1 afterwards stores 2.
    ph->SetCycleTime(0, 5);
    ph->SetCycleTime(1, 10);
    ph->SetMinTime(7);
    EXPECT_EQ(ph->CycleTimes(), (std::vector<uint8_t>{7, 10}));
    ph->SetMinTime(2);
    EXPECT_EQ(ph->CycleTimes(), (std::vector<uint8_t>{7, 10}));
    ph->SetCycleTime(0, 1);
    EXPECT_EQ(ph->CycleTime(0), 2);
    EXPECT_EQ(ph->SmallestCycleTime(), 2);
    EXPECT_EQ(ph->CycleTime(5), 2) << "no such cycle: MinTime";
    EXPECT_EQ(s.Call1PhaseList.First()->CycleTimes(), ph->CycleTimes()) << "copies follow";
}

TEST(Phases, CycleDurationsFollowTheCycleList) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    TPhase* a = s.WorkPhaseList.First();
    a->SetMinTime(5);
    TPhase* b = s.WorkPhaseList.Append(false);
    b->SetMinTime(7);
    // Each added cycle gives every phase its current MinTime, so a gets 5 and b gets 7.
    s.OnCycleAdded();
    EXPECT_EQ(a->CycleTimes(), (std::vector<uint8_t>{5}));
    EXPECT_EQ(b->CycleTimes(), (std::vector<uint8_t>{7}));
    s.OnCycleAdded();
    a->SetCycleTime(1, 20);
    TPhase* c = s.WorkPhaseList.Append(false);
    // A phase created later gets one entry per existing cycle, at its own MinTime of 1.
    EXPECT_EQ(c->CycleTimes(), (std::vector<uint8_t>{1, 1})) << "new phases get every cycle";
    TPhase* sp = s.DispPhaseList.Append(false);
    EXPECT_TRUE(sp->CycleTimes().empty()) << "special phases have no cycle durations";
    // With no durations, the smallest cycle time reports 255.
    EXPECT_EQ(sp->SmallestCycleTime(), 255);
    // Deleting cycle 0 drops the first entry everywhere, leaving a with the 20 set for cycle 1.
    s.OnCycleDeleted(0);
    EXPECT_EQ(a->CycleTimes(), (std::vector<uint8_t>{20}));
    EXPECT_EQ(s.CycleCount(), 1);
    EXPECT_EQ(s.Call2PhaseList.Last()->CycleTimes(), (std::vector<uint8_t>{20}));
    // Cycle length sums the work phases' durations for that cycle, 20, 7 and 1, with nothing for
    // transitions because no direction is open.
    EXPECT_EQ(s.WorkPhaseList.CycleLength(0), 20 + 7 + 1);
}

TEST(Phases, StepFlagsStayWithinTheSteps) {
    TwoPhases f;
    // Flags hold one bit per step, main step 0 and transition steps 1..3; bit 4 lies beyond them
    // and is dropped.
    f.p1->SetStepFlag(0, true);
    f.p1->SetStepFlag(3, true);
    f.p1->SetStepFlag(4, true); // beyond the three steps
    EXPECT_EQ(f.p1->StepFlags(), 0b1001u);
    // Fewer steps clear the flags beyond them.
    f.a->SetTime(S::GreenBlink, 3);
    EXPECT_EQ(f.p1->StepPoints(), (Points{2, 3}));
    EXPECT_EQ(f.p1->StepFlags(), 0b0001u);
}

TEST(Phases, CallListsCreateAndRemoveTheirCallGroup) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    TTrend* a = AddTransport(p);
    s.WorkPhaseList.First()->SetTrendOpen(a, true);
    // Inserting into a call list copies the first work phase, and such an inner phase counts as a
    // real phase and may be deleted.
    TPhase* inner = s.Call1PhaseList.Insert(1, true);
    EXPECT_TRUE(inner->IsTrendOpen(a)) << "a copy of the first work phase";
    EXPECT_TRUE(s.IsInnerCallPhase(inner));
    EXPECT_TRUE(s.CanDelete(inner));
    EXPECT_EQ(s.RealPhaseCount(), 2);

    // Switching the call on creates a call group and adds it to the project after a's group.
    s.Call1PhaseList.SetCallUsed(true);
    TTrendGroup* call = s.Call1PhaseList.CallGroup();
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->IsCallGroup());
    EXPECT_EQ(p.TrendGroupList.IndexOf(call), 1);
    inner->SetTrendOpen(call->Trend(0), true);
    inner->SetTrendOpen(a, false);
    // With a closed and the call direction opened, the inner phase now has a transition.
    EXPECT_FALSE(inner->StepPoints().empty());

    s.Call1PhaseList.Delete(inner);
    // Switching the call off removes its group from the project again.
    s.Call1PhaseList.SetCallUsed(false);
    EXPECT_EQ(p.TrendGroupList.Count(), 1);
    EXPECT_FALSE(s.Call1PhaseList.CallUsed());

    // A group read from a file is adopted.
    TTrendGroup* adopted = p.TrendGroupList.Add(TTrendKind::Call);
    // Adopting makes the list use an existing project group; setting null switches the call off
    // and destroys that group.
    s.Call2PhaseList.SetCallGroup(adopted);
    EXPECT_EQ(s.Call2PhaseList.CallGroup(), adopted);
    s.Call2PhaseList.SetCallGroup(nullptr);
    EXPECT_EQ(p.TrendGroupList.Count(), 1) << "switching off destroyed the adopted group";
}

TEST(Phases, AdoptingTheCallGroupAlreadyInUseKeepsIt) {
    TProject p;
    TPhaseList& call = p.PhaseStorage.Call1PhaseList;
    call.SetCallUsed(true);
    TTrendGroup* group = call.CallGroup();
    // Adopting the group already in use must keep it rather than destroy it.
    call.SetCallGroup(group);
    EXPECT_EQ(call.CallGroup(), group);
    EXPECT_EQ(p.TrendGroupList.IndexOf(group), 0) << "the group is still the project's";
}

TEST(Phases, RemovingAGroupTakesItsDirectionsOutOfEveryPhase) {
    TwoPhases f;
    TPhaseStg& s = f.p.PhaseStorage;
    TPhase* sp = s.DispPhaseList.Append(false);
    sp->SetTrendOpen(f.b, true);
    // Removing the group takes b out of every phase, special ones included, so p1's transition
    // only closes a.
    f.p.TrendGroupList.DeleteGroupOf(f.b);
    EXPECT_TRUE(sp->Trends().Empty());
    EXPECT_EQ(f.p2->Trends().Count(), 0);
    EXPECT_EQ(f.p1->StepPoints(), (Points{3, 6}));
    // The call group a list uses is forgotten when removed from outside.
    s.Call1PhaseList.SetCallUsed(true);
    // The list notices its group being removed through the group list and switches the call off.
    f.p.TrendGroupList.Remove(s.Call1PhaseList.CallGroup());
    EXPECT_FALSE(s.Call1PhaseList.CallUsed());
}

TEST(Phases, TramStopIsOpenWhereNoAspectIs) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    auto* tram = static_cast<TTram*>(p.TrendGroupList.Add(TTrendKind::TramLeft));
    TTrend* stop = tram->StopTrend();
    TPhase* p1 = s.WorkPhaseList.First();
    TPhase* p2 = s.WorkPhaseList.Append(false);
    // The stop is open in every phase where no tram aspect is: phases that existed before the
    // group, phases made after it, and the all-red phase.
    EXPECT_TRUE(p1->IsTrendOpen(stop)) << "phases present when the group came";
    EXPECT_TRUE(p2->IsTrendOpen(stop)) << "phases created afterwards";
    EXPECT_TRUE(s.AllRedPhase()->IsTrendOpen(stop));
    // Opening an aspect closes the stop in that phase, and closing the aspect reopens it.
    p1->SetTrendOpen(tram->Trend(1), true);
    EXPECT_FALSE(p1->IsTrendOpen(stop));
    EXPECT_EQ(p1->StateAt(*stop, 0), S::ExtraRed);
    EXPECT_EQ(p2->StateAt(*stop, 0), S::ExtraGreen);
    p1->SetTrendOpen(tram->Trend(1), false);
    EXPECT_TRUE(p1->IsTrendOpen(stop));
}

TEST(Phases, PhaseOutsideAListHasNoOwner) {
    TProject p;
    TTrend* a = AddTransport(p);
    TPhase orphan(p.PhaseStorage, false);
    try {
        // StateAt needs the owning list, so a phase constructed outside any list throws.
        orphan.StateAt(*a, 0);
        FAIL();
    } catch (const EModelError& e) {
        EXPECT_STREQ(e.what(), "Phase have no owner");
    }
}

TEST(Phases, InsertCopiesThePhaseAtTheIndex) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    TTrend* a = AddTransport(p);
    TPhase* first = s.WorkPhaseList.First();
    first->SetTrendOpen(a, true);
    first->SetMinTime(9);
    // InsertAfter copies the phase's minimum time and open directions; Insert with false gives a
    // blank phase with MinTime 1.
    TPhase* after = s.WorkPhaseList.InsertAfter(first);
    EXPECT_EQ(s.WorkPhaseList.IndexOf(after), 1);
    EXPECT_EQ(after->MinTime(), 9);
    EXPECT_TRUE(after->IsTrendOpen(a));
    TPhase* blank = s.WorkPhaseList.Insert(0, false);
    EXPECT_EQ(s.WorkPhaseList.First(), blank);
    EXPECT_EQ(blank->MinTime(), 1);
    // The blank is now the first work phase, so the call lists' copy of the first phase carries
    // its number.
    EXPECT_EQ(s.Call1PhaseList.Last()->Number(), blank->Number());
    EXPECT_TRUE(s.CanAddPhase());
}

TEST(Phases, InsertAfterCopiesThatPhaseAlsoInTheMiddle) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    TTrend* a = AddTransport(p);
    TTrend* b = AddTransport(p);
    TPhaseList& work = s.WorkPhaseList;
    TPhase* middle = work.Append(false);
    TPhase* last = work.Append(false);
    middle->SetTrendOpen(a, true);
    middle->SetMinTime(4);
    last->SetTrendOpen(b, true);
    last->SetMinTime(8);
    TPhase* copy = work.InsertAfter(middle);
    EXPECT_EQ(work.IndexOf(copy), 2);
    EXPECT_EQ(work.ByIndex(3), last);
    EXPECT_EQ(copy->MinTime(), 4);
    EXPECT_TRUE(copy->IsTrendOpen(a));
    EXPECT_FALSE(copy->IsTrendOpen(b));
    // middle and its copy open the same directions, so middle's transition is empty, while the
    // copy's transition closes a and opens b at 2, 3 and 6.
    EXPECT_TRUE(middle->StepPoints().empty()) << "a copy follows: nothing changes";
    EXPECT_EQ(copy->StepPoints(), (Points{2, 3, 6}));
}

TEST(Phases, RealPhaseLimit) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    // Appending stops as soon as CanAddPhase refuses, which must happen exactly at MaxRealPhases.
    while (s.CanAddPhase())
        s.WorkPhaseList.Append(true);
    EXPECT_EQ(s.RealPhaseCount(), MaxRealPhases);
}

namespace {

// Builds the same project through the model operations, optionally with recalculation
// suspended, and describes the result.
std::string BuildAndDescribe(bool suspended) {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    // When suspended, BeginUpdate and EndUpdate bracket the whole build, and the description is
    // taken only after EndUpdate.
    if (suspended)
        s.BeginUpdate();
    std::vector<TTrend*> trends;
    for (int g = 0; g < 12; ++g) {
        // Twelve groups cycle through the first ten kinds, and each direction gets varied blinking
        // green and red-yellow times so that transitions have several points.
        TTrendGroup* group = p.TrendGroupList.Add(static_cast<TTrendKind>(g % 10));
        for (TTrend* t : *group) {
            t->SetTime(S::GreenBlink, static_cast<uint8_t>(3 + g % 4));
            t->SetTime(S::Yellow, 3);
            t->SetTime(S::RedYellow, static_cast<uint8_t>(1 + g % 3));
            trends.push_back(t);
        }
    }
    s.OnCycleAdded();
    for (int i = 1; i < 5; ++i)
        s.WorkPhaseList.Append(false);
    for (int i = 0; i < 5; ++i) {
        TPhase* ph = s.WorkPhaseList.ByIndex(i);
        ph->SetMinTime(5 + i);
        for (size_t t = 0; t < trends.size(); ++t)
            if ((t + static_cast<size_t>(i)) % 3 == 0 && trends[t]->IsPhaseEditable())
                ph->SetTrendOpen(trends[t], true);
        ph->SetCycleTime(0, 20 + i);
        ph->SetStepFlag(1, true);
    }
    TPhase* inner = s.Call1PhaseList.Insert(1, false);
    s.Call1PhaseList.SetCallUsed(true);
    inner->SetTrendOpen(s.Call1PhaseList.CallGroup()->Trend(0), true);
    s.DispPhaseList.Append(false)->SetTrendOpen(trends[0], true);
    // Deleting a group last forces its directions out of the phases built earlier.
    p.TrendGroupList.Delete(3);
    if (suspended)
        s.EndUpdate();

    std::string out;
    for (const TPhaseList* l : {&s.WorkPhaseList, &s.DispPhaseList, &s.Call1PhaseList,
                                &s.Call2PhaseList, &s.AllRedPhaseList}) {
        out += "|";
        for (const TPhase* ph : *l) {
            // Each phase is written with its number, minimum time, step flags, count of open
            // directions, step points and cycle durations, list by list.
            out += " n" + std::to_string(ph->Number()) + " m" + std::to_string(ph->MinTime()) +
                   " f" + std::to_string(ph->StepFlags()) + " t" +
                   std::to_string(ph->Trends().Count()) + " p";
            for (uint8_t v : ph->StepPoints())
                out += std::to_string(v) + ",";
            for (uint8_t c : ph->CycleTimes())
                out += " c" + std::to_string(c);
        }
    }
    return out;
}

} // namespace

TEST(Phases, SuspendedBuildingReachesTheSameState) {
    std::string plain = BuildAndDescribe(false);
    std::string suspended = BuildAndDescribe(true);
    EXPECT_EQ(plain, suspended);
    // At least one point 3 must appear, so the comparison is not between descriptions without
    // transitions.
    EXPECT_NE(plain.find("p3,"), std::string::npos) << plain;
}

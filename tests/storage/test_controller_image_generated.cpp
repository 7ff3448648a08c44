// Controller image over many generated projects: the walker finds every link, checksum and
// length in order, and the computed size is the built one.
#include <gtest/gtest.h>

#include "ImageProjectGen.h"
#include "ImageWalker.h"

using namespace sfk;
using namespace sfk::test;

namespace {

constexpr uint32_t Seeds = 1500;

// Records the project calls for, counted from the model.
size_t SequenceRecordCount(const TProject& p) {
    const TPhaseStg& s = p.PhaseStorage;
    size_t n = 2 + size_t(s.AllRedPhaseList.First()->StepCount());
    if (!p.HasOption(poQuickStart))
        n += size_t(s.AllRedPhase()->StepCount());
    for (const TPhase* ph : s.WorkPhaseList)
        n += 1 + size_t(ph->StepCount());
    for (const TPhaseList* l : {&s.Call1PhaseList, &s.Call2PhaseList})
        if (l->Count() > 2) {
            n += size_t(l->First()->StepCount());
            for (int i = 1; i + 1 < l->Count(); ++i)
                n += 1 + size_t(l->ByIndex(i)->StepCount());
        }
    return n;
}

uint32_t OutputsOf(const TController& c) {
    uint32_t all = 0;
    for (int i = 0; i < c.OutputCount(); ++i)
        all |= c.OutputByIndex(i)->Mask();
    return all;
}

struct TSeen {
    int callTwo = 0, quickCall = 0, table = 0, timing = 0, skippable = 0, controllers = 0;
    int disabled = 0;
};

void CheckImage(const TProject& p, int c, const TImageOptions& o, TSeen& seen) {
    const TBytes image = BuildControllerImage(p, c, o);
    ASSERT_EQ(static_cast<int>(image.size()), ImageSizeOf(p, c, o));
    const TWalkedImage w = WalkImage(image, p.DayPlanList.Count());
    ASSERT_TRUE(w.Errors.empty()) << w.ErrorText();
    EXPECT_EQ(w.Header.Index, c);
    EXPECT_EQ(w.Header.Count, p.ControllerList.Count());
    EXPECT_EQ(w.Sequence.size(), SequenceRecordCount(p));
    EXPECT_EQ(w.Weeks.size(), size_t(p.WeekPlanList.Count()));
    EXPECT_EQ(w.Year.size(), size_t(p.YearPlan.ItemCount()));
    const TPhaseStg& s = p.PhaseStorage;
    EXPECT_EQ(w.Header.CallTwo, s.Call2PhaseList.Count() > 2);
    const uint32_t own = OutputsOf(*p.ControllerList.ByIndex(c));
    for (const TWalkSeq& r : w.Sequence) {
        EXPECT_EQ(r.On & ~own, 0u) << "another controller's output";
        // Without call-1 phases a call-1 request leads nowhere but on.
        if (s.Call1PhaseList.Count() <= 2 && r.Call1 != WalkNoLink) {
            EXPECT_EQ(r.Call1, r.Next);
        }
        seen.skippable += r.Type == ImageSkippableStepType;
    }
    if (w.Header.Special >= 0) {
        size_t numbered = 0;
        for (int n = 1; n <= 32; ++n)
            numbered += s.FindByNumber(n) != nullptr;
        EXPECT_EQ(w.Table.size(), numbered);
        ++seen.table;
    }
    for (const TWalkDay& d : w.Days)
        for (const TWalkDayItem& item : d.Items)
            seen.disabled += item.Hour == ImageDisabledHour;
    seen.callTwo += w.Header.CallTwo;
    seen.timing += w.Header.Timing >= 0;
    seen.quickCall += p.HasOption(poQuickCall) && s.Call1PhaseList.Count() > 2 &&
                      w.Sequence.front().Call1 != WalkNoLink;
    seen.controllers += c > 0;
}

} // namespace

TEST(ControllerImageGenerated, EveryImageWalksAndHasItsComputedSize) {
    TSeen seen;
    for (uint32_t seed = 1; seed <= Seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TImageProjectGen gen(seed);
        TProject p;
        gen.Fill(p);
        for (int c = 0; c < p.ControllerList.Count(); ++c)
            CheckImage(p, c, gen.Options, seen);
        if (HasFailure())
            break;
    }
    // The generator reached every feature the walk is meant to cover.
    EXPECT_GT(seen.callTwo, 0);
    EXPECT_GT(seen.quickCall, 0);
    EXPECT_GT(seen.table, 0);
    EXPECT_GT(seen.timing, 0);
    EXPECT_GT(seen.skippable, 0);
    EXPECT_GT(seen.controllers, 0);
    EXPECT_GT(seen.disabled, 0);
}

TEST(ControllerImageGenerated, SameProjectSameImage) {
    for (uint32_t seed : {3u, 17u, 99u}) {
        TImageProjectGen g1(seed), g2(seed);
        TProject p1, p2;
        g1.Fill(p1);
        g2.Fill(p2);
        EXPECT_EQ(BuildControllerImage(p1, 0, g1.Options), BuildControllerImage(p2, 0, g2.Options));
    }
}

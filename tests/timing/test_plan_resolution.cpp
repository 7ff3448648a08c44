// Which entry and cycle run at a moment of the controller's clock.
#include <gtest/gtest.h>

#include "TimingFixtures.h"
#include "timing/PlanResolution.h"

using namespace sfk;
using namespace std::chrono;

namespace {

TClockTime At(int y, unsigned mo, unsigned d, int h, int mi, int s = 0) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// The T-junction's cycle and phases with plans made for the calendar cases:
//   day plan 1 (D0): 00:00 ОС, 07:00 cycle, 20:00 ЖМ disabled
//   day plan 2 (D1): 00:00 ЖМ disabled, 09:00 cycle  (so it starts after midnight)
//   week plan 1 (W0): Mon D0, Sat D1   (Tuesday..Friday follow Monday)
//   week plan 2 (W1): Mon D1
//   year plan: 01.01 W0, 29.02 W1, 01.03 W0, 01.12 W1
class PlanResolution : public ::testing::Test {
protected:
    void SetUp() override {
        test::LoadExample(project, "t-junction.json");
        TCycle* cycle = project.CycleList.CycleByIndex(0);
        TCycle* flash = project.CycleList.YellowFlashCycle();
        TDayPlan* d0 = project.DayPlanList.DayPlanByIndex(0);
        d0->Entry(0)->SetEntryCycle(project.CycleList.LightsOffCycle());
        d0->Entry(1)->SetEntryTime(7 * 60);
        d0->Entry(2)->SetEntryTime(20 * 60);
        d0->Entry(2)->Enabled = false;
        TDayPlan* d1 = project.DayPlanList.AddDayPlan();
        d1->Entry(0)->SetEntryCycle(flash);
        d1->Entry(0)->Enabled = false;
        d1->AppendEntry(9 * 60, cycle, true);
        TWeekPlan* w0 = project.WeekPlanList.WeekPlanByIndex(0);
        w0->AppendEntry(5, d1);
        TWeekPlan* w1 = project.WeekPlanList.AddWeekPlan();
        w1->Entry(0)->SetEntryPlan(d1);
        TYearPlan& y = project.YearPlan;
        y.ClearEntries();
        y.AppendEntry(PlanDate(1, 1), w0);
        y.AppendEntry(PlanDate(2, 29), w1);
        y.AppendEntry(PlanDate(3, 1), w0);
        y.AppendEntry(PlanDate(12, 1), w1);
    }
    TProject project;
};

struct TWhenCase {
    const char* Name;
    TClockTime When;
    int YearEntry, WeekPlan, WeekEntry; // of the asked day
    int EntryDayPlan, DayEntry, DaysBack;
    TRunKind Kind;
    int64_t SinceEntry;
};

constexpr auto C = TRunKind::Cycle;
constexpr auto OS = TRunKind::LightsOff;

TEST_F(PlanResolution, TableOfDates) {
    const std::vector<TWhenCase> cases = {
        {"last minute of the year", At(2026, 12, 31, 23, 59), 3, 1, 0, 1, 1, 0, C,
         14 * 3600 + 59 * 60},
        {"first minute of the next year", At(2027, 1, 1, 0, 0), 0, 0, 0, 0, 0, 0, OS, 0},
        {"Friday follows Monday's entry", At(2027, 1, 1, 7, 0, 5), 0, 0, 0, 0, 1, 0, C, 5},
        {"28 February of a common year", At(2027, 2, 28, 10, 0), 0, 0, 1, 1, 1, 0, C, 3600},
        {"1 March after a common February", At(2027, 3, 1, 10, 0), 2, 0, 0, 0, 1, 0, C, 3 * 3600},
        {"29 February of a leap year", At(2028, 2, 29, 10, 0), 1, 1, 0, 1, 1, 0, C, 3600},
        {"before the first enabled entry: the day before runs on", At(2028, 2, 29, 8, 0), 1, 1, 0,
         0, 1, 1, C, 17 * 3600 + 8 * 3600},
        {"disabled evening entry never starts", At(2026, 6, 3, 21, 0), 2, 0, 0, 0, 1, 0, C,
         14 * 3600},
        {"day plan starting at 09:00, carried from Sunday", At(2026, 12, 7, 8, 0), 3, 1, 0, 1, 1, 1,
         C, 23 * 3600},
    };
    for (const TWhenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPlanResolution r = ResolvePlan(project, c.When);
        EXPECT_EQ(r.Day.YearEntry, c.YearEntry);
        EXPECT_EQ(r.Day.WeekPlanIndex, c.WeekPlan);
        EXPECT_EQ(r.Day.WeekEntry, c.WeekEntry);
        EXPECT_EQ(r.EntryDay.DayPlanIndex, c.EntryDayPlan);
        EXPECT_EQ(r.DayEntry, c.DayEntry);
        EXPECT_EQ(r.DaysBack, c.DaysBack);
        EXPECT_EQ(r.Kind, c.Kind);
        EXPECT_EQ(r.SinceEntry, c.SinceEntry);
        EXPECT_EQ(r.HasPosition, c.Kind == C);
    }
}

TEST_F(PlanResolution, NothingEnabledAnywhere) {
    for (const TDayPlan* plan : project.DayPlanList)
        for (int i = 0; i < plan->ItemCount(); ++i)
            plan->Entry(i)->Enabled = false;
    const TPlanResolution r = ResolvePlan(project, At(2026, 5, 5, 12, 0));
    EXPECT_EQ(r.Kind, TRunKind::Nothing);
    EXPECT_EQ(r.DayEntry, -1);
    EXPECT_FALSE(r.HasPosition);
}

TEST_F(PlanResolution, EmptyYearPlanUsesTheFirstWeekPlan) {
    project.YearPlan.ClearEntries();
    const TPlanResolution r = ResolvePlan(project, At(2026, 12, 5, 12, 0)); // Saturday
    EXPECT_EQ(r.Day.YearEntry, -1);
    EXPECT_EQ(r.Day.WeekPlanIndex, 0);
    EXPECT_EQ(r.Day.WeekEntry, 1);
    EXPECT_EQ(r.EntryDay.DayPlanIndex, 1);
}

// Cycle of 71 s: Ф1 0..30, steps 30..33, 33..36; Ф2 36..44, steps 44..47, 47..48, 48..50;
// Ф3 50..65, steps 65..68, 68..69, 69..71.
TEST(CyclePosition, TJunctionSeconds) {
    TProject project;
    test::LoadExample(project, "t-junction.json");
    struct {
        int64_t Second;
        int Position, Phase, Sub, StepSecond, StepLength;
    } const cases[] = {
        {0, 0, 1, 0, 0, 30},  {29, 29, 1, 0, 29, 30},   {30, 30, 1, 1, 0, 3},
        {35, 35, 1, 2, 2, 3}, {47, 47, 2, 2, 0, 1},     {70, 70, 3, 3, 1, 2},
        {71, 0, 1, 0, 0, 30}, {1800, 25, 1, 0, 25, 30}, {-1, 70, 3, 3, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Second);
        const TCyclePosition p = CyclePositionAt(project, 0, c.Second);
        EXPECT_EQ(p.Length, 71);
        EXPECT_EQ(p.Second, c.Position);
        EXPECT_EQ(p.PhaseNumber, c.Phase);
        EXPECT_EQ(p.Sub, c.Sub);
        EXPECT_EQ(p.StepSecond, c.StepSecond);
        EXPECT_EQ(p.StepLength, c.StepLength);
    }
}

TEST(CyclePosition, ExampleEveningEntryIsYellowFlash) {
    TProject project;
    test::LoadExample(project, "t-junction.json");
    const TPlanResolution r = ResolvePlan(project, At(2026, 12, 31, 23, 30));
    EXPECT_EQ(r.Weekday, 3);
    EXPECT_EQ(r.DayEntry, 2);
    EXPECT_EQ(r.Kind, TRunKind::YellowFlash);
    EXPECT_EQ(r.SinceEntry, 3600);
    const TPlanResolution morning = ResolvePlan(project, At(2026, 12, 31, 7, 0));
    EXPECT_EQ(morning.Kind, TRunKind::Cycle);
    EXPECT_EQ(morning.Position.Second, 1800 % 71);
}

} // namespace

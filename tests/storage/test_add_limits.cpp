// The editors' early refusals stop exactly where the file writer or the image builder would
// first fail: everything up to the refusal saves and builds, one more does not.
#include <gtest/gtest.h>

#include <functional>

#include "ImageFixture.h"
#include "storage/AddLimits.h"
#include "storage/ProjExp.h"

using namespace sfk;
using namespace sfk::test;

namespace {

// Empty when the project both saves and builds, else the first error.
std::string SaveOrBuildError(const TImageFixture& f) {
    try {
        BuildProjectFile(f.p);
        f.Build();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

struct TGrowCase {
    const char* name;
    std::function<std::string(const TProject&)> refusal;
    std::function<void(TProject&)> add; // bypasses the editors' rules, as a reader would
    std::function<int(const TProject&)> count;
    int expectedLimit;
    const char* expectedMessage;
};

TDayPlan& FirstDayPlan(const TProject& p) {
    return *p.DayPlanList.DayPlanByIndex(0);
}

void AppendDayEntry(TProject& p) {
    TDayPlan& plan = FirstDayPlan(p);
    plan.AppendEntry(uint16_t(plan.ItemCount()), p.CycleList.LightsOffCycle(), true);
}

void AppendYearEntry(TProject& p) {
    p.YearPlan.AppendEntry(YearFirstDate + p.YearPlan.ItemCount(),
                           p.WeekPlanList.WeekPlanByIndex(0));
}

const TGrowCase Cases[] = {
    {"cycles", CycleAddRefusal, [](TProject& p) { p.CycleList.AddCycle(); },
     [](const TProject& p) { return p.CycleList.Count(); }, 236,
     "Рабочий цикл не добавлен: в записи фазы контроллера допустимо не более 236 рабочих "
     "циклов."},
    {"day plans", DayPlanAddRefusal, [](TProject& p) { p.DayPlanList.AddDayPlan(); },
     [](const TProject& p) { return p.DayPlanList.Count(); }, 255,
     "Суточный план не добавлен: в файле проекта допустимо не более 255 суточных планов."},
    {"day-plan entries", [](const TProject& p) { return DayPlanEntryAddRefusal(FirstDayPlan(p)); },
     AppendDayEntry, [](const TProject& p) { return FirstDayPlan(p).ItemCount(); }, 84,
     "Запись суточного плана не добавлена: в суточном плане контроллера допустимо не более 84 "
     "записей."},
    {"week plans", WeekPlanAddRefusal, [](TProject& p) { p.WeekPlanList.AddWeekPlan(); },
     [](const TProject& p) { return p.WeekPlanList.Count(); }, 255,
     "Недельный план не добавлен: в файле проекта допустимо не более 255 недельных планов."},
    {"year-plan entries", YearPlanEntryAddRefusal, AppendYearEntry,
     [](const TProject& p) { return p.YearPlan.ItemCount(); }, 63,
     "Запись годового плана не добавлена: в годовом плане контроллера допустимо не более 63 "
     "записей."},
};

} // namespace

TEST(AddLimits, RefusalComesJustBeforeTheFileOrImageFails) {
    for (const TGrowCase& c : Cases) {
        SCOPED_TRACE(c.name);
        TImageFixture f;
        f.AddWork({f.Add(TTrendKind::Transport)});
        while (c.refusal(f.p).empty() && c.count(f.p) < 400)
            c.add(f.p);
        EXPECT_EQ(c.count(f.p), c.expectedLimit);
        EXPECT_EQ(c.refusal(f.p), c.expectedMessage);
        EXPECT_EQ(SaveOrBuildError(f), "");
        c.add(f.p);
        EXPECT_NE(SaveOrBuildError(f), "");
    }
}

TEST(AddLimits, CycleLimitFollowsTheCallTwoLink) {
    // The call-2 link makes each phase record two bytes longer.
    TImageFixture f;
    f.AddWork({f.Add(TTrendKind::Transport)});
    f.AddCall(f.s.Call1PhaseList);
    f.AddCall(f.s.Call2PhaseList);
    while (CycleAddRefusal(f.p).empty() && f.p.CycleList.Count() < 400)
        f.p.CycleList.AddCycle();
    EXPECT_EQ(f.p.CycleList.Count(), 234);
    EXPECT_EQ(SaveOrBuildError(f), "");
}

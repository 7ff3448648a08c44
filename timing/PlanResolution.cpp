#include "timing/PlanResolution.h"

#include "model/Project.h"
#include "timing/SignalPlan.h"

namespace sfk {

using namespace std::chrono;

namespace {

// The last entry whose start is at or before key; entries are ascending. A plan whose first
// entry starts later (a damaged file) wraps to its last entry, as a cyclic plan would.
template <class Plan, class KeyOf>
int LastEntryAtOrBefore(const Plan& plan, int count, int key, KeyOf keyOf) {
    int found = -1;
    for (int i = 0; i < count; ++i)
        if (keyOf(plan, i) <= key)
            found = i;
    return found >= 0 ? found : count - 1;
}

int MonthDayKey(month_day md) {
    return static_cast<int>(static_cast<unsigned>(md.month()) * 100 +
                            static_cast<unsigned>(md.day()));
}

int WeekdayOf(sys_days date) {
    return static_cast<int>(weekday(date).iso_encoding()) - 1;
}

const TWeekPlan* WeekPlanOf(const TProject& project, sys_days date, int& yearEntry) {
    const TYearPlan& year = project.YearPlan;
    yearEntry = -1;
    if (year.ItemCount() == 0)
        return project.WeekPlanList.Count() ? project.WeekPlanList.WeekPlanByIndex(0) : nullptr;
    const year_month_day ymd{date};
    const int key = MonthDayKey(ymd.month() / ymd.day());
    yearEntry = LastEntryAtOrBefore(year, year.ItemCount(), key, [](const TYearPlan& p, int i) {
        return MonthDayKey(PlanMonthDay(p.EntryDate(i)));
    });
    return year.Entry(yearEntry)->WeekPlan();
}

// The last enabled entry of the day plan at or before minute; -1 when there is none.
int ActiveEntry(const TDayPlan& plan, int minute) {
    int found = -1;
    for (int i = 0; i < plan.ItemCount(); ++i)
        if (plan.Entry(i)->Enabled && plan.EntryMinute(i) <= minute)
            found = i;
    return found;
}

TRunKind KindOf(const TProject& project, const TCycle* cycle) {
    if (!cycle)
        return TRunKind::Nothing;
    if (cycle == project.CycleList.YellowFlashCycle())
        return TRunKind::YellowFlash;
    if (cycle == project.CycleList.LightsOffCycle())
        return TRunKind::LightsOff;
    return TRunKind::Cycle;
}

// Finds the active entry: the asked day's own, else the last enabled entry of an earlier day.
void FindActiveEntry(const TProject& project, TPlanResolution& r, int minute) {
    for (int back = 0; back <= MaxDaysBack; ++back) {
        const TDayChain chain = back == 0 ? r.Day : ResolveDay(project, r.Date - days{back});
        if (!chain.DayPlan)
            return;
        const int entry = ActiveEntry(*chain.DayPlan, back == 0 ? minute : MaxDayMinute);
        if (entry >= 0) {
            r.EntryDay = chain;
            r.DaysBack = back;
            r.DayEntry = entry;
            r.EntryMinute = chain.DayPlan->EntryMinute(entry);
            return;
        }
    }
}

} // namespace

TDayChain ResolveDay(const TProject& project, sys_days date) {
    TDayChain chain;
    chain.WeekPlan = WeekPlanOf(project, date, chain.YearEntry);
    if (!chain.WeekPlan || chain.WeekPlan->ItemCount() == 0)
        return chain;
    chain.WeekPlanIndex = project.WeekPlanList.IndexOf(chain.WeekPlan);
    chain.WeekEntry = LastEntryAtOrBefore(
        *chain.WeekPlan, chain.WeekPlan->ItemCount(), WeekdayOf(date),
        [](const TWeekPlan& p, int i) { return static_cast<int>(p.EntryDay(i)); });
    chain.DayPlan = chain.WeekPlan->Entry(chain.WeekEntry)->DayPlan();
    chain.DayPlanIndex = project.DayPlanList.IndexOf(chain.DayPlan);
    return chain;
}

TCyclePosition CyclePositionAt(const TProject& project, int cycle, int64_t second) {
    TCyclePosition pos;
    const TPhaseList& work = project.PhaseStorage.WorkPhaseList;
    const std::vector<TTimedStep> steps = TimedSteps(work, cycle);
    if (steps.empty())
        return pos;
    pos.Length = steps.back().Start + steps.back().Length;
    if (pos.Length <= 0)
        return pos;
    pos.Second = static_cast<int>(((second % pos.Length) + pos.Length) % pos.Length);
    for (const TTimedStep& step : steps) {
        if (pos.Second >= step.Start && pos.Second < step.Start + step.Length) {
            pos.PhaseIndex = step.PhaseIndex;
            pos.PhaseNumber = work.ByIndex(step.PhaseIndex)->Number();
            pos.Sub = step.Sub;
            pos.StepSecond = pos.Second - step.Start;
            pos.StepLength = step.Length;
            break;
        }
    }
    return pos;
}

TPlanResolution ResolvePlan(const TProject& project, TClockTime when) {
    TPlanResolution r;
    r.Date = floor<days>(when);
    r.Weekday = WeekdayOf(r.Date);
    r.Day = ResolveDay(project, r.Date);
    const auto sinceMidnight = duration_cast<seconds>(when - r.Date).count();
    FindActiveEntry(project, r, static_cast<int>(sinceMidnight / 60));
    if (r.DayEntry < 0)
        return r;
    r.Cycle = r.EntryDay.DayPlan->Entry(r.DayEntry)->Cycle();
    r.Kind = KindOf(project, r.Cycle);
    const sys_seconds entryStart = sys_seconds(r.Date - days{r.DaysBack}) + minutes{r.EntryMinute};
    r.SinceEntry = duration_cast<seconds>(when - entryStart).count();
    if (r.Kind != TRunKind::Cycle)
        return r;
    r.CycleIndex = project.CycleList.IndexOf(r.Cycle);
    r.Position = CyclePositionAt(project, r.CycleIndex, r.SinceEntry);
    r.HasPosition = r.Position.Length > 0;
    return r;
}

} // namespace sfk

#include "pages/plans/PlanRules.h"

namespace sfk {

namespace {

bool EntryCanAdd(const TLinkedObject* plan, int entry) {
    return plan && entry < plan->ItemCount() && plan->CanAddItem(entry);
}

// The only entry of a plan stays.
bool EntryCanDelete(const TLinkedObject* plan, int entry) {
    return plan && entry < plan->ItemCount() && plan->ItemCount() > 1;
}

// A plan stays while it is the last one or some entry selects it.
bool PlanCanDelete(const TLinkedObject* plan, int count) {
    return plan && count > 1 && plan->RefCount() == 0;
}

} // namespace

bool DayPlansCanAdd(const TProject& project, TPlanSelection s) {
    const TDayPlanList& list = project.DayPlanList;
    if (list.Count() == 0)
        return false;
    return !s.EntrySelected() || EntryCanAdd(list.DayPlanByIndex(s.plan), s.entry);
}

bool DayPlansCanDelete(const TProject& project, TPlanSelection s) {
    const TDayPlanList& list = project.DayPlanList;
    const TDayPlan* plan = list.DayPlanByIndex(s.plan);
    if (s.EntrySelected())
        return EntryCanDelete(plan, s.entry);
    return PlanCanDelete(plan, list.Count());
}

bool WeekPlansCanAdd(const TProject& project, TPlanSelection s, bool useYearPlan) {
    const TWeekPlanList& list = project.WeekPlanList;
    if (list.Count() == 0)
        return false;
    if (!s.EntrySelected())
        return useYearPlan;
    return EntryCanAdd(list.WeekPlanByIndex(s.plan), s.entry);
}

bool WeekPlansCanDelete(const TProject& project, TPlanSelection s, bool useYearPlan) {
    const TWeekPlanList& list = project.WeekPlanList;
    const TWeekPlan* plan = list.WeekPlanByIndex(s.plan);
    if (s.EntrySelected())
        return EntryCanDelete(plan, s.entry);
    return useYearPlan && PlanCanDelete(plan, list.Count());
}

bool YearPlanCanAdd(const TProject& project, int entry, bool useYearPlan) {
    if (!useYearPlan)
        return false;
    return entry < 0 || EntryCanAdd(&project.YearPlan, entry);
}

bool YearPlanCanDelete(const TProject& project, int entry, bool useYearPlan) {
    return useYearPlan && entry >= 0 && EntryCanDelete(&project.YearPlan, entry);
}

} // namespace sfk

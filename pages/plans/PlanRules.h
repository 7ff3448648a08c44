#pragma once
// When the add and delete commands of the plan pages are enabled, from the model and the
// page's selection.
#include "model/Project.h"

namespace sfk {

// A root row selects its plan and no entry; a child row its parent's plan and its own entry.
// -1 for none.
struct TPlanSelection {
    int plan = -1;
    int entry = -1;
    bool EntrySelected() const { return entry >= 0; }
};

bool DayPlansCanAdd(const TProject& project, TPlanSelection s);
bool DayPlansCanDelete(const TProject& project, TPlanSelection s);
// Week plans themselves come and go only with the year plan in use.
bool WeekPlansCanAdd(const TProject& project, TPlanSelection s, bool useYearPlan);
bool WeekPlansCanDelete(const TProject& project, TPlanSelection s, bool useYearPlan);
bool YearPlanCanAdd(const TProject& project, int entry, bool useYearPlan);
bool YearPlanCanDelete(const TProject& project, int entry, bool useYearPlan);

} // namespace sfk

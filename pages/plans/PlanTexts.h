#pragma once
// What the plan trees show in their cells and tool tips, read from the model.
#include <QString>

#include "model/Project.h"

namespace sfk {

// "%s (#%d)": a name with its number.
QString NumberedName(const std::string& name, int index);
// A day-plan entry's cycle: "%s (#%d)" for a cycle of the list, the name of a built-in one.
QString CycleChoiceText(const TCycleList& cycles, const TCycle* cycle);
// "HH:mm" when the entry is enabled, else "#" and the two digits of its minutes.
QString DayEntryTimeText(const TDayPlanItem& entry);

// From when to when an entry runs: "06:30–09:59, цикл «Утро»". A day-plan entry runs until
// the next enabled entry; a disabled one never runs.
QString DayEntryToolTip(const TProject& project, const TDayPlan& plan, int entry);
QString WeekEntryToolTip(const TWeekPlan& plan, int entry);
QString YearEntryToolTip(const TProject& project, int entry);

} // namespace sfk

#pragma once
// Whether the project file and the controller image can take one more cycle, plan or plan
// entry. The editors ask before adding, so the user learns of a limit at once rather than at
// saving or writing the controller. The figures are those the file writer and the image
// builder check.
#include <string>

#include "model/Project.h"

namespace sfk {

// Each returns the message that names the limit, or an empty text when the addition fits.
std::string CycleAddRefusal(const TProject& project);
std::string DayPlanAddRefusal(const TProject& project);
std::string DayPlanEntryAddRefusal(const TDayPlan& plan);
std::string WeekPlanAddRefusal(const TProject& project);
std::string YearPlanEntryAddRefusal(const TProject& project);

} // namespace sfk

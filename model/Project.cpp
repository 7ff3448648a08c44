#include "model/Project.h"

namespace sfk {

TProject::TProject() = default;
TProject::~TProject() { Clear(); }

void TProject::Clear() {
    YearPlan.ClearEntries();
    WeekPlanList.Clear();
    DayPlanList.Clear();
    CycleList.ClearCycles();
}

void TProject::NewProject(int defaultAllRedTime) {
    Clear();
    ProjectOptions = 0;
    ProjectName = names::DefaultProject;
    SystemID = 1;
    AllRedTime = static_cast<uint8_t>(defaultAllRedTime < 1 ? 1 : defaultAllRedTime > 255 ? 255 : defaultAllRedTime);
    ProjectModified = false;
    DayPlanList.ResetDayPlans();
    WeekPlanList.ResetWeekPlans();
    YearPlan.ResetYearPlan(WeekPlanList.WeekPlanByIndex(0));
}

} // namespace sfk

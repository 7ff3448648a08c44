#include "model/Project.h"

namespace sfk {

TProject::TProject(const TModelList* models) {
    ControllerList.SetTrendGroups(&TrendGroupList);
    TrendGroupList.SetControllers(&ControllerList);
    SetModelList(models);
}

TProject::~TProject() {
    Clear();
}

void TProject::SetModelList(const TModelList* models) {
    models_ = models;
    ControllerList.SetModelList(models);
}

// Torn down against the direction of the references, so no link outlives its target.
void TProject::Clear() {
    YearPlan.ClearEntries();
    WeekPlanList.Clear();
    DayPlanList.Clear();
    CycleList.ClearCycles();
    TrendGroupList.Clear();
    ControllerList.Clear();
}

void TProject::NewProject(int defaultAllRedTime) {
    Clear();
    ProjectOptions = 0;
    ProjectName = names::DefaultProject;
    SystemID = 1;
    AllRedTime = static_cast<uint8_t>(defaultAllRedTime < 1     ? 1
                                      : defaultAllRedTime > 255 ? 255
                                                                : defaultAllRedTime);
    ProjectModified = false;
    DayPlanList.ResetDayPlans();
    WeekPlanList.ResetWeekPlans();
    YearPlan.ResetYearPlan(WeekPlanList.WeekPlanByIndex(0));
}

} // namespace sfk

#include "model/Project.h"

#include <algorithm>

namespace sfk {

TProject::TProject(const TModelList* models) {
    ControllerList.SetTrendGroups(&TrendGroupList);
    TrendGroupList.SetControllers(&ControllerList);
    SetModelList(models);
    CycleList.OnCycleAdded = [this] { PhaseStorage.OnCycleAdded(); };
    CycleList.OnCycleDeleted = [this](int index) { PhaseStorage.OnCycleDeleted(index); };
    PhaseStorage.Reset(AllRedTime);
}

TProject::~TProject() {
    Clear();
}

void TProject::SetModelList(const TModelList* models) {
    models_ = models;
    ControllerList.SetModelList(models);
}

void TProject::SetAllRedTime(int seconds) {
    AllRedTime = static_cast<uint8_t>(std::clamp(seconds, 1, 255));
    PhaseStorage.SetAllRedTime(AllRedTime);
}

void TProject::Clear() {
    // Plans refer to cycles, and every work and call phase holds a duration per cycle.
    YearPlan.ClearEntries();
    WeekPlanList.Clear();
    DayPlanList.Clear();
    CycleList.ClearCycles();
    PhaseStorage.Reset(AllRedTime);
    TrendGroupList.Clear();
    ControllerList.Clear();
}

void TProject::NewProject(int defaultAllRedTime) {
    Clear();
    ProjectOptions = 0;
    ProjectName = names::DefaultProject;
    SystemID = 1;
    // One day plan (one entry at 00:00 on "ОС"), one week plan and the year plan, then the
    // all-red time.
    DayPlanList.ResetDayPlans();
    WeekPlanList.ResetWeekPlans();
    YearPlan.ResetYearPlan(WeekPlanList.WeekPlanByIndex(0));
    SetAllRedTime(defaultAllRedTime);
    ProjectModified = false;
}

} // namespace sfk

#include "model/Project.h"

#include <algorithm>

namespace sfk {

TProject::TProject(const TModelList* models) {
    ControllerList.SetTrendGroups(&TrendGroupList);
    TrendGroupList.SetControllers(&ControllerList);
    SetModelList(models);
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
    // The year plan, the week plans, the day plans and then the cycles go first: plans refer
    // to cycles, and every work and call phase holds a duration per cycle.
    PhaseStorage.Reset(AllRedTime);
    TrendGroupList.Clear();
    ControllerList.Clear();
}

void TProject::NewProject(int defaultAllRedTime) {
    Clear();
    ProjectOptions = 0;
    ProjectName = names::DefaultProject;
    SystemID = 1;
    // One day plan (one entry at 00:00 on "ОС"), one week plan and the year plan are created
    // here, before the all-red time.
    SetAllRedTime(defaultAllRedTime);
    ProjectModified = false;
}

} // namespace sfk

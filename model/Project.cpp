#include "model/Project.h"

#include <algorithm>

namespace sfk {

TProject::TProject(const TModelList* models) {
    ControllerList.SetTrendGroups(&TrendGroupList);
    TrendGroupList.SetControllers(&ControllerList);
    SetModelList(models);
    TrendGroupList.SetObserver(&groupEvents_);
    CycleList.OnCycleAdded = [this] { PhaseStorage.OnCycleAdded(); };
    CycleList.OnCycleDeleted = [this](int index) { PhaseStorage.OnCycleDeleted(index); };
    PhaseStorage.Reset(AllRedTime);
}

TProject::~TProject() {
    Clear();
    TrendGroupList.SetObserver(nullptr);
}

void TProject::TGroupEvents::TrendGroupAdded(TTrendGroup& group, bool added) {
    if (added) {
        const int index = project_.TrendGroupList.IndexOf(&group);
        const size_t at = index < 0 ? order_.size() : std::min(size_t(index), order_.size());
        order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), &group);
        project_.Scheme.InsertDirections(FirstListedOf(at), group.ListedCount());
    } else {
        auto it = std::find(order_.begin(), order_.end(), &group);
        if (it != order_.end()) {
            const size_t at = static_cast<size_t>(it - order_.begin());
            project_.Scheme.RemoveDirections(FirstListedOf(at), group.ListedCount());
            order_.erase(it);
        }
    }
    project_.PhaseStorage.TrendGroupAdded(group, added);
}

void TProject::TGroupEvents::TrendTimesChanged() {
    project_.PhaseStorage.TrendTimesChanged();
}

int TProject::TGroupEvents::FirstListedOf(size_t position) const {
    int n = 0;
    for (size_t i = 0; i < position && i < order_.size(); ++i)
        n += order_[i]->ListedCount();
    return n;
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
    Scheme.Clear();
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

#pragma once
// The controller project: its settings and the lists that make it up. The running program
// holds one; tests build as many independent projects as they need.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Controllers.h"
#include "model/Cycles.h"
#include "model/DayPlans.h"
#include "model/PhaseStg.h"
#include "model/SFKTypes.h"
#include "model/TrendGroupList.h"
#include "model/WeekPlans.h"
#include "model/YearPlans.h"
#include "scheme/core/SchemeDocument.h"

namespace sfk {

class TModelList;

class TProject {
public:
    // models: the program's controller models (not part of the project; may be given later).
    explicit TProject(const TModelList* models = nullptr);
    ~TProject();
    TProject(const TProject&) = delete;
    TProject& operator=(const TProject&) = delete;

    // Settings.
    std::string ProjectName = names::DefaultProject;
    uint8_t SystemID = 1;
    uint8_t AllRedTime = DefaultAllRedTime;
    TOptionSet ProjectOptions = 0;
    bool ProjectModified = false;

    bool HasOption(TProjectOption o) const { return InSet(ProjectOptions, o); }
    void SetOptionBit(TProjectOption o, bool on) {
        ProjectOptions =
            static_cast<TOptionSet>(on ? (ProjectOptions | Bit(o)) : (ProjectOptions & ~Bit(o)));
    }
    // A SystemID outside 1..2 becomes 1.
    static uint8_t NormalizeSystemID(int id) { return (id < 1 || id > 2) ? 1 : uint8_t(id); }

    const TModelList* ModelList() const { return models_; }
    void SetModelList(const TModelList* models);

    // The lists that make up the project. Declared in the order they depend on each other,
    // so that each is destroyed before what it refers to.
    TControllerList ControllerList;
    TTrendGroupList TrendGroupList;
    // Receives the group list's notifications; its all-red phase lasts AllRedTime.
    TPhaseStg PhaseStorage{TrendGroupList};
    // Every work and call phase holds a duration per cycle of CycleList.
    TCycleList CycleList;
    TDayPlanList DayPlanList{CycleList.LightsOffCycle()};
    TWeekPlanList WeekPlanList{DayPlanList};
    TYearPlan YearPlan;
    // The movement scheme: the plan picture and the objects drawn for each listed direction.
    // Its direction slots follow the direction groups as they come and go.
    TSchemeDocument Scheme;

    // Sets AllRedTime (clamped to 1..255) and the all-red phase's minimum duration, which
    // recomputes the transitions.
    void SetAllRedTime(int seconds);

    // Clears the project against the direction of the references: plans, cycles, the phase
    // storage (reset), the direction groups, the controllers.
    void Clear();
    // Clears, then fills the defaults of a new controller project.
    void NewProject(int defaultAllRedTime = DefaultAllRedTime);

private:
    // Passes the group list's notifications to the phase storage and keeps the scheme's
    // direction slots in line. The group list tells about a removed group after taking it
    // out, so the groups' order is mirrored to find where its directions were.
    class TGroupEvents : public TTrendObserver {
    public:
        explicit TGroupEvents(TProject& project) : project_(project) {}
        void TrendGroupAdded(TTrendGroup& group, bool added) override;
        void TrendTimesChanged() override;

    private:
        int FirstListedOf(size_t position) const;
        TProject& project_;
        std::vector<const TTrendGroup*> order_;
    };

    const TModelList* models_ = nullptr;
    TGroupEvents groupEvents_{*this};
};

} // namespace sfk

#pragma once
// A controller project at the model's limits, built through the model operations as a reader
// builds it: 255 direction groups, 28 real phases with both call modes in use, 255 cycles, and
// plans as large as the file stores them.
#include <memory>
#include <vector>

#include "model/Project.h"
#include "tests/model/ModelFixtures.h"

namespace sfk::bench {

// A 32-output controller: heads of red (red control), yellow, green (green control).
inline std::unique_ptr<TSFKModel> MakeModel() {
    return test::MakeHeadsModel(32, 1);
}

struct TShape {
    int groups = 253; // plus the two call groups
    int workPhases = 20;
    int specialPhases = 2;
    int innerCallPhases = 3; // per call list
    int cycles = 255;
    bool suspend = true;
};

inline const TTrendKind kinds[] = {
    TTrendKind::Transport, TTrendKind::Pedestrian,   TTrendKind::Transport, TTrendKind::Arrow,
    TTrendKind::TramLeft,  TTrendKind::PedestrianGB, TTrendKind::ArrowGB};

// Builds the project through the model operations, as a reader would.
inline void Build(TProject& p, const TSFKModel& model, const TShape& shape) {
    TPhaseStg& s = p.PhaseStorage;
    if (shape.suspend)
        s.BeginUpdate();
    for (int c = 0; c < (shape.groups * 3 + 31) / 32; ++c)
        p.ControllerList.Add(model);
    std::vector<TTrend*> trends;
    for (int g = 0; g < shape.groups; ++g) {
        TTrendGroup* group = p.TrendGroupList.Add(kinds[g % 7]);
        for (TTrend* t : *group) {
            t->SetTime(TSignalState::GreenBlink, static_cast<uint8_t>(3 + g % 5));
            t->SetTime(TSignalState::Yellow, static_cast<uint8_t>(1 + g % 3));
            t->SetTime(TSignalState::RedYellow, static_cast<uint8_t>(1 + g % 2));
            if (t->IsListed())
                trends.push_back(t);
        }
    }
    auto fill = [&](TPhase* ph, int i) {
        ph->SetMinTime(3 + i % 7);
        for (size_t t = 0; t < trends.size(); ++t)
            if ((t + static_cast<size_t>(i)) % 3 == 0)
                ph->SetTrendOpen(trends[t], true);
    };
    TPhaseList& work = s.WorkPhaseList;
    for (int i = 0; i < shape.workPhases; ++i)
        fill(i == 0 ? work.First() : work.Append(false), i);
    for (int i = 0; i < shape.specialPhases; ++i)
        fill(s.DispPhaseList.Append(false), i + 1);
    for (TPhaseList* call : {&s.Call1PhaseList, &s.Call2PhaseList}) {
        for (int i = 0; i < shape.innerCallPhases; ++i)
            fill(call->Insert(call->Count() - 1, false), i + 2);
        call->SetCallUsed(true);
        call->ByIndex(1)->SetTrendOpen(call->CallGroup()->Trend(0), true);
    }
    for (int c = 0; c < shape.cycles; ++c) {
        p.CycleList.AddCycle();
        for (int i = 0; i < work.Count(); ++i)
            work.ByIndex(i)->SetCycleTime(c, 10 + (c + i) % 50);
    }
    s.NormalizeNumbers();
    if (shape.suspend)
        s.EndUpdate();
}

// Plans as large as the file stores them: 20 day plans of 24 entries, 10 full week plans,
// 255 year-plan entries.
inline void AddPlans(TProject& p) {
    for (int d = 0; d < 20; ++d) {
        TDayPlan* plan = d == 0 ? p.DayPlanList.DayPlanByIndex(0) : p.DayPlanList.AddDayPlan();
        for (int h = 1; h < 24; ++h)
            plan->AppendEntry(static_cast<uint16_t>(h * 60), p.CycleList.CycleByIndex(h + d),
                              h % 5 != 0);
    }
    for (int w = 0; w < 10; ++w) {
        TWeekPlan* plan = w == 0 ? p.WeekPlanList.WeekPlanByIndex(0) : p.WeekPlanList.AddWeekPlan();
        for (uint8_t day = 1; day < 7; ++day)
            plan->AppendEntry(day, p.DayPlanList.DayPlanByIndex((w + day) % 20));
    }
    for (int i = 1; i < 255; ++i)
        p.YearPlan.AppendEntry(YearFirstDate + i, p.WeekPlanList.WeekPlanByIndex(i % 10));
}

// The whole project at the limits, plans included.
inline void BuildFullProject(TProject& p, const TSFKModel& model) {
    p.NewProject();
    Build(p, model, TShape{});
    AddPlans(p);
}

// The whole project at the limits together with the model list it was built against.
struct TLimitProject {
    TModelList models;
    TProject project{&models};
    TLimitProject() {
        models.Add(MakeModel());
        BuildFullProject(project, *models.Items(0));
    }
};

} // namespace sfk::bench

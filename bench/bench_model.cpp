// Speed of the model's edits at the size limits of a project: 255 direction groups, 28 real
// phases with both call modes in use, 255 cycles; and opening such a project from its file.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/Project.h"
#include "storage/ProjExp.h"

using namespace sfk;

namespace {

// A 32-output controller: heads of red (red control), yellow, green (green control).
std::unique_ptr<TSFKModel> MakeModel() {
    TModelTable t;
    t.Description = "Bench";
    t.ID = 1;
    t.InputCount = 2;
    for (uint32_t i = 0; i < 32; ++i)
        t.Outputs.push_back({std::to_string(i + 1), 1u << i,
                             i % 3 == 0   ? 1u
                             : i % 3 == 2 ? 2u
                                          : 0u});
    return std::make_unique<TSFKModel>(MakeTableLibrary(std::move(t)));
}

struct TShape {
    int groups = 253; // plus the two call groups
    int workPhases = 20;
    int specialPhases = 2;
    int innerCallPhases = 3; // per call list
    int cycles = 255;
    bool suspend = true;
};

const TTrendKind kinds[] = {TTrendKind::Transport, TTrendKind::Pedestrian, TTrendKind::Transport,
                            TTrendKind::Arrow,     TTrendKind::TramLeft,   TTrendKind::PedestrianGB,
                            TTrendKind::ArrowGB};

// Builds the project through the model operations, as a reader would.
void Build(TProject& p, const TSFKModel& model, const TShape& shape) {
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

struct TFixture {
    std::unique_ptr<TSFKModel> model = MakeModel();
    TProject project;
    explicit TFixture(const TShape& shape) { Build(project, *model, shape); }
};

void BM_SetTime(benchmark::State& state) {
    TFixture f{TShape{}};
    TTrend* t = f.project.TrendGroupList.ByIndex(10)->Trend(0);
    uint8_t v = 0;
    for (auto _ : state)
        t->SetTime(TSignalState::AdvanceGreen, v ^= 1);
    state.counters["realPhases"] = f.project.PhaseStorage.RealPhaseCount();
    state.counters["groups"] = f.project.TrendGroupList.Count();
}
BENCHMARK(BM_SetTime)->Unit(benchmark::kMicrosecond);

void BM_SetTrendOpen(benchmark::State& state) {
    TFixture f{TShape{}};
    TPhase* ph = f.project.PhaseStorage.WorkPhaseList.ByIndex(5);
    TTrend* t = f.project.TrendGroupList.ListedByIndex(1);
    bool open = ph->IsTrendOpen(t);
    for (auto _ : state)
        ph->SetTrendOpen(t, open = !open);
}
BENCHMARK(BM_SetTrendOpen)->Unit(benchmark::kMicrosecond);

void BM_BuildProject(benchmark::State& state) {
    auto model = MakeModel();
    TShape shape;
    shape.suspend = state.range(0) != 0;
    for (auto _ : state) {
        TProject p;
        Build(p, *model, shape);
        benchmark::DoNotOptimize(p.PhaseStorage.WorkPhaseList.First()->StepPoints().data());
    }
}
// 1: recalculation suspended while building (how projects are built); 0: one by one.
BENCHMARK(BM_BuildProject)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Plans as large as the file stores them: 20 day plans of 24 entries, 10 full week plans,
// 255 year-plan entries.
void AddPlans(TProject& p) {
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

// Opening the project at the limits from its file, through the model's operations.
void BM_LoadProject(benchmark::State& state) {
    TModelList models;
    models.Add(MakeModel());
    TProject p(&models);
    p.NewProject();
    Build(p, *models.Items(0), TShape{});
    AddPlans(p);
    const TBytes file = BuildProjectFile(p);
    TProject loaded(&models);
    for (auto _ : state) {
        const std::string error = LoadProjectFile(file, loaded);
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
    state.counters["fileBytes"] = static_cast<double>(file.size());
    state.counters["groups"] = loaded.TrendGroupList.Count();
    state.counters["cycles"] = loaded.CycleList.Count();
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

// Saving it: building the file in memory.
void BM_SaveProject(benchmark::State& state) {
    TModelList models;
    models.Add(MakeModel());
    TProject p(&models);
    p.NewProject();
    Build(p, *models.Items(0), TShape{});
    AddPlans(p);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildProjectFile(p).data());
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

// An edit's cost against directions x phases.
void BM_SetTimeScaling(benchmark::State& state) {
    TShape shape;
    shape.groups = static_cast<int>(state.range(0));
    shape.workPhases = static_cast<int>(state.range(1));
    shape.specialPhases = 0;
    shape.innerCallPhases = 1;
    shape.cycles = 4;
    TFixture f{shape};
    TTrend* t = f.project.TrendGroupList.ByIndex(0)->Trend(0);
    uint8_t v = 0;
    for (auto _ : state)
        t->SetTime(TSignalState::AdvanceGreen, v ^= 1);
    state.SetComplexityN(f.project.TrendGroupList.ListedCount() *
                         f.project.PhaseStorage.RealPhaseCount());
}
BENCHMARK(BM_SetTimeScaling)
    ->ArgsProduct({{32, 64, 128, 253}, {4, 10, 20}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

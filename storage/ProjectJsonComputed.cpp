// What the model computes from a controller project, for reading only: the transitions of every
// phase list, the flattened steps with each listed direction's state, cycle lengths, the signal
// plans and the controller images.
#include "storage/JsonNames.h"
#include "storage/ProjectJsonParts.h"
#include "timing/SignalPlan.h"

namespace sfk::projjson {

using namespace jsonnames;

namespace {

TJson StateName(int state) {
    return state >= 0 && state < SignalStateCount ? TJson(States[size_t(state)]) : TJson(state);
}

TJson Steps(const TProject& p, const TPhaseList& list) {
    constexpr TStepMode mode = TStepMode::Detailed;
    const TTrendGroupList& groups = p.TrendGroupList;
    TJson out = TJson::array();
    for (int step = 0; step < list.StepCount(mode); ++step) {
        TJson states = TJson::object();
        for (int i = 0; i < groups.ListedCount(); ++i) {
            const TTrend* t = groups.ListedByIndex(i);
            const int state = list.StepState(*t, step, mode);
            states[t->Caption()] = StateName(state);
        }
        out.push_back({{"caption", list.StepCaption(step, mode)},
                       {"start", list.StepStart(step, mode, -1)},
                       {"duration", list.StepDuration(step, mode, -1)},
                       {"states", states}});
    }
    return out;
}

TJson List(const TProject& p, const TPhaseList& list) {
    TJson phases = TJson::array();
    for (const TPhase* ph : list)
        phases.push_back({{"number", ph->Number()}, {"stepPoints", ph->StepPoints()}});
    TJson out;
    out["phases"] = phases;
    out["length"] = list.CycleLength(-1);
    if (list.HoldsCycleTimes()) {
        TJson lengths = TJson::array();
        for (int c = 0; c < p.CycleList.Count(); ++c)
            lengths.push_back(list.CycleLength(c));
        out["cycleLengths"] = lengths;
    }
    out["steps"] = Steps(p, list);
    return out;
}

// So many intervals keep the text of a project at the model's limits within what the import
// reads (MaxJsonSize); real projects stay far below.
constexpr size_t MaxPlanIntervals = 250000;

size_t IntervalCount(const TSignalPlan& plan) {
    size_t n = 0;
    for (const TDirectionRow& row : plan.Rows)
        n += row.Intervals.size();
    return n;
}

TJson Directions(const TSignalPlan& plan) {
    TJson out = TJson::object();
    for (const TDirectionRow& row : plan.Rows) {
        TJson intervals = TJson::array();
        for (const TInterval& i : row.Intervals)
            intervals.push_back({i.Start, i.Length, StateName(StateIndex(i.State))});
        out[row.Caption] = intervals;
    }
    return out;
}

// The plan as every view shows it: phase spans and, unless left out, each listed direction's
// intervals [start, length, state] by caption.
TJson Plan(const TSignalPlan& plan, bool directions) {
    TJson phases = TJson::array();
    for (const TPhaseSpan& s : plan.Phases)
        phases.push_back({{"number", s.Number},
                          {"start", s.Start},
                          {"mainLength", s.MainLength},
                          {"transitionLength", s.TransitionLength}});
    TJson out;
    out["length"] = plan.Length;
    out["phases"] = phases;
    if (directions)
        out["directions"] = Directions(plan);
    return out;
}

// Cycles past the interval budget keep their length and phases but leave out the directions.
TJson SignalPlans(const TProject& p) {
    const TPhaseList& work = p.PhaseStorage.WorkPhaseList;
    const TSignalPlan minimum = BuildSignalPlan(p, MinimumCycle);
    size_t written = IntervalCount(minimum);
    bool fits = true;
    TJson cycles = TJson::array();
    for (int c = 0; c < p.CycleList.Count(); ++c) {
        const TSignalPlan plan = fits ? BuildSignalPlan(p, c) : BuildPlanOutline(work, c);
        fits = fits && written + IntervalCount(plan) <= MaxPlanIntervals;
        if (fits)
            written += IntervalCount(plan);
        TJson entry = {{"cycle", c}, {"name", p.CycleList.CycleByIndex(c)->Name()}};
        entry.update(Plan(plan, fits));
        cycles.push_back(entry);
    }
    return {{"minimum", Plan(minimum, true)}, {"cycles", cycles}};
}

TJson Images(const TProject& p, const TImageOptions& options) {
    TJson out = TJson::array();
    for (int c = 0; c < p.ControllerList.Count(); ++c) {
        TJson j;
        j["model"] = p.ControllerList.ByIndex(c)->Model().ModelDescription();
        try {
            const TBytes image = BuildControllerImage(p, c, options);
            j["imageLength"] = image.size();
            j["checksum"] = WordSum(std::span(image).first(image.size() - 2));
        } catch (const std::exception& e) {
            j["error"] = e.what();
        }
        out.push_back(j);
    }
    return out;
}

} // namespace

TJson Computed(const TProject& p, const TImageOptions& options) {
    const TPhaseStg& s = p.PhaseStorage;
    TJson lists;
    lists["work"] = List(p, s.WorkPhaseList);
    lists["call1"] = List(p, s.Call1PhaseList);
    lists["call2"] = List(p, s.Call2PhaseList);
    lists["special"] = List(p, s.DispPhaseList);
    lists["allRed"] = List(p, s.AllRedPhaseList);
    TJson out;
    out["note"] = "computed by the program; ignored on import";
    out["imageOptions"] = {{"certified", options.Certified}, {"ybTime", options.YBTime}};
    out["phaseLists"] = lists;
    out["controllers"] = Images(p, options);
    out["signalPlans"] = SignalPlans(p);
    return out;
}

} // namespace sfk::projjson

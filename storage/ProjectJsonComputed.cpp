// What the model computes from a controller project, for reading only: the transitions of every
// phase list, the flattened steps with each listed direction's state, cycle lengths and the
// controller images.
#include "storage/JsonNames.h"
#include "storage/ProjectJsonParts.h"

namespace sfk::projjson {

using namespace jsonnames;

namespace {

TJson Steps(const TProject& p, const TPhaseList& list) {
    constexpr TStepMode mode = TStepMode::Detailed;
    const TTrendGroupList& groups = p.TrendGroupList;
    TJson out = TJson::array();
    for (int step = 0; step < list.StepCount(mode); ++step) {
        TJson states = TJson::object();
        for (int i = 0; i < groups.ListedCount(); ++i) {
            const TTrend* t = groups.ListedByIndex(i);
            const int state = list.StepState(*t, step, mode);
            states[t->Caption()] = state >= 0 && state < SignalStateCount
                                       ? TJson(States[size_t(state)])
                                       : TJson(state);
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
    return out;
}

} // namespace sfk::projjson

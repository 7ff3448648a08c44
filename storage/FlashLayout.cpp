#include "storage/FlashLayout.h"

namespace sfk::flash {

namespace {

constexpr int SpecialTableNumbers = 32;

const TPhaseList& CallList(const TPhaseStg& s, int call) {
    return call == 0 ? s.Call1PhaseList : s.Call2PhaseList;
}

} // namespace

TImageShape ShapeOf(const TProject& project) {
    const TPhaseStg& s = project.PhaseStorage;
    const bool call1 = HasInnerPhases(s.Call1PhaseList);
    TImageShape shape;
    shape.CallTwo = HasInnerPhases(s.Call2PhaseList);
    shape.StepLength = shape.CallTwo ? 21 : 19;
    shape.QuickCall = project.HasOption(poQuickCall) && (call1 || shape.CallTwo);
    shape.QuickStart = project.HasOption(poQuickStart);
    shape.CalcTProm = project.HasOption(poCalcTProm);
    // Only a header with the timing table's offset has room for the special table's.
    shape.SpecPhases = shape.CalcTProm && project.HasOption(poSpecPhases);
    shape.HeaderLength = shape.SpecPhases ? 42 : shape.CalcTProm ? 40 : 38;
    shape.CycleCount = project.CycleList.Count();
    return shape;
}

std::vector<const TPhase*> SpecialTablePhases(const TPhaseStg& storage) {
    std::vector<const TPhase*> phases;
    for (int n = 1; n <= SpecialTableNumbers; ++n)
        if (const TPhase* p = storage.FindByNumber(n))
            phases.push_back(p);
    return phases;
}

const TPhaseSpan* TImageLayout::SpanOf(const TPhase* p) const {
    for (const TPhaseSpan& span : Work)
        if (span.Phase == p)
            return &span;
    for (const TCallArea& area : Calls)
        for (const TPhaseSpan& span : area.Inner)
            if (span.Phase == p)
                return &span;
    return nullptr;
}

TImageLayout PlanImage(const TProject& project) {
    const TPhaseStg& s = project.PhaseStorage;
    TImageLayout l;
    l.Shape = ShapeOf(project);
    const int d = l.Shape.StepLength;
    const int record = l.Shape.PhaseRecordLength();
    int pos = l.Shape.HeaderLength;

    auto span = [&](const TPhase* p) {
        TPhaseSpan sp{p, pos, p->StepCount()};
        pos += record + d * sp.Steps;
        return sp;
    };

    l.StartRecord = pos;
    pos += d;
    l.FirstStartStep = pos;
    l.StartPhase = s.AllRedPhaseList.First();
    pos += d * l.StartPhase->StepCount();
    l.AllRed = pos;
    l.AllRedPhase = s.AllRedPhase();
    pos += d;
    l.AllRedSteps = l.Shape.QuickStart ? 0 : l.AllRedPhase->StepCount();
    pos += d * l.AllRedSteps;

    l.PhaseArea = pos;
    for (const TPhase* p : s.WorkPhaseList)
        l.Work.push_back(span(p));

    for (int call = 0; call < 2; ++call) {
        const TPhaseList& list = CallList(s, call);
        TCallArea& area = l.Calls[static_cast<size_t>(call)];
        if (!HasInnerPhases(list))
            continue;
        area.Present = true;
        area.Start = pos;
        area.First = list.First();
        pos += d * area.First->StepCount();
        area.Entry = pos;
        for (int i = 1; i + 1 < list.Count(); ++i)
            area.Inner.push_back(span(list.ByIndex(i)));
    }

    if (l.Shape.SpecPhases) {
        l.SpecialTable = pos;
        l.TableEntries = SpecialTablePhases(s);
        pos += 1 + static_cast<int>(l.TableEntries.size()) * l.Shape.TableEntryLength();
    }
    for (const TDayPlan* plan : project.DayPlanList) {
        l.DayPlans.push_back(pos);
        pos += 3 + 3 * plan->ItemCount();
    }
    for (const TWeekPlan* plan : project.WeekPlanList) {
        l.WeekPlans.push_back(pos);
        pos += 3 + 3 * plan->ItemCount();
    }
    l.YearPlan = pos;
    pos += 3 + 4 * project.YearPlan.ItemCount();
    if (l.Shape.CalcTProm) {
        l.Timing = pos;
        pos += 32 * 12;
    }
    l.Total = pos + 2;
    return l;
}

// Links, record kind by record kind. A record's own next is the record right after it.

TLinks StartRecordLinks(const TImageLayout& l) {
    const bool quick = l.Shape.QuickCall;
    return {l.AllRed, l.StartRecord, quick ? l.Calls[0].Entry : -1, quick ? l.Calls[1].Entry : -1};
}

TLinks StartStepLinks(const TImageLayout& l, int step) {
    const int own = l.FirstStartStep + (step + 1) * l.Shape.StepLength;
    const int call = l.Shape.QuickCall ? own : -1;
    return {own, own, call, call};
}

TLinks AllRedRecordLinks(const TImageLayout& l) {
    const bool quick = l.Shape.QuickCall;
    return {l.AllRed + l.Shape.StepLength, l.StartRecord, quick ? l.Calls[0].Entry : -1,
            quick ? l.Calls[1].Entry : -1};
}

TLinks AllRedStepLinks(const TImageLayout& l, int step) {
    const int own = l.AllRed + (step + 2) * l.Shape.StepLength;
    return {own, own, l.Calls[0].Present ? own : -1, l.Shape.CallTwo ? own : -1};
}

TLinks WorkPhaseLinks(const TImageLayout& l, size_t phase) {
    const TPhaseSpan& sp = l.Work[phase];
    const bool last = phase + 1 == l.Work.size();
    const int own = sp.Record + l.Shape.PhaseRecordLength();
    TLinks k;
    k.Next = last && sp.Steps == 0 ? l.PhaseArea : own;
    k.Second = last ? l.FirstStartStep : k.Next;
    auto callLink = [&](const TCallArea& area) {
        if (l.Shape.QuickCall)
            return area.Entry >= 0 ? l.AllRed : -1;
        if (!area.Present)
            return -1;
        return last ? area.Start : own;
    };
    k.Call1 = callLink(l.Calls[0]);
    k.Call2 = callLink(l.Calls[1]);
    return k;
}

TLinks WorkStepLinks(const TImageLayout& l, size_t phase, int step) {
    const TPhaseSpan& sp = l.Work[phase];
    const bool lastStep = phase + 1 == l.Work.size() && step + 1 == sp.Steps;
    const int own = sp.Record + l.Shape.PhaseRecordLength() + (step + 1) * l.Shape.StepLength;
    const int next = lastStep ? l.PhaseArea : own;
    return {next, next, l.Calls[0].Present ? next : -1, l.Shape.CallTwo ? next : -1};
}

TLinks CallFirstStepLinks(const TImageLayout& l, int call, int step) {
    const int own = l.Calls[static_cast<size_t>(call)].Start + (step + 1) * l.Shape.StepLength;
    return {own, own, call == 0 ? own : -1, call == 1 ? own : -1};
}

TLinks CallPhaseLinks(const TImageLayout& l, int call, size_t phase) {
    const TCallArea& area = l.Calls[static_cast<size_t>(call)];
    const TPhaseSpan& sp = area.Inner[phase];
    const bool last = phase + 1 == area.Inner.size();
    const int own = sp.Record + l.Shape.PhaseRecordLength();
    const int next = last && sp.Steps == 0 ? l.PhaseArea : own;
    const int callLink = l.Shape.QuickCall && last ? l.AllRed : next;
    return {next, next, call == 0 ? callLink : -1, call == 1 ? callLink : -1};
}

TLinks CallStepLinks(const TImageLayout& l, int call, size_t phase, int step) {
    const TCallArea& area = l.Calls[static_cast<size_t>(call)];
    const TPhaseSpan& sp = area.Inner[phase];
    const bool lastStep = phase + 1 == area.Inner.size() && step + 1 == sp.Steps;
    const int own = sp.Record + l.Shape.PhaseRecordLength() + (step + 1) * l.Shape.StepLength;
    const int next = lastStep ? l.PhaseArea : own;
    return {next, next, call == 0 ? next : -1, call == 1 ? next : -1};
}

} // namespace sfk::flash

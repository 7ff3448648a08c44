// The flattened step sequence of a phase list.
#include "model/ModelError.h"
#include "model/PhaseList.h"

namespace sfk {

int TPhaseList::StepsOf(const TPhase& p, TStepMode mode) {
    if (mode == TStepMode::Detailed)
        return 1 + p.StepCount();
    return p.StepCount() > 0 ? 2 : 1;
}

int TPhaseList::StepCount(TStepMode mode) const {
    int n = 0;
    for (const TPhase* p : phases_)
        n += StepsOf(*p, mode);
    return n;
}

TStepLocation TPhaseList::Locate(int step, TStepMode mode) const {
    if (step >= 0) {
        int first = 0;
        for (int i = 0; i < Count(); ++i) {
            TPhase* p = ByIndex(i);
            int n = StepsOf(*p, mode);
            if (step < first + n)
                return {p, i, step - first};
            first += n;
        }
    }
    throw EModelError(FormatText("Incorrect Step number %d", step));
}

int TPhaseList::StepStart(int step, TStepMode mode, int cycle) const {
    TStepLocation at = Locate(step, mode);
    int start = 0;
    for (int i = 0; i < at.PhaseIndex; ++i) {
        const TPhase* p = ByIndex(i);
        start += p->CycleTime(cycle) + p->TransitionLength();
    }
    if (at.Sub == 0)
        return start;
    const TPhase& p = *at.Phase;
    start += p.CycleTime(cycle);
    if (mode == TStepMode::Detailed)
        start += p.TransitionLength() - p.StepCountdown(at.Sub - 1);
    return start;
}

int TPhaseList::StepDuration(int step, TStepMode mode, int cycle) const {
    TStepLocation at = Locate(step, mode);
    if (at.Sub == 0)
        return at.Phase->CycleTime(cycle);
    if (mode == TStepMode::Detailed)
        return at.Phase->StepLength(at.Sub - 1);
    return at.Phase->TransitionLength();
}

TPhase* TPhaseList::PhaseOfStep(int step, TStepMode mode) const {
    TStepLocation at = Locate(step, mode);
    return at.Sub == 0 ? at.Phase : nullptr;
}

int TPhaseList::FirstStepOf(const TPhase* p, TStepMode mode) const {
    int first = 0;
    for (const TPhase* q : phases_) {
        if (q == p)
            return first;
        first += StepsOf(*q, mode);
    }
    return -1;
}

std::string TPhaseList::StepCaption(int step, TStepMode mode) const {
    TStepLocation at = Locate(step, mode);
    if (at.Sub != 0)
        return names::StepCaption;
    return FormatText("%s%d", names::PhasePrefix, int(at.Phase->Number()));
}

int TPhaseList::StepState(const TTrend& trend, int step, TStepMode mode) const {
    TStepLocation at = Locate(step, mode);
    if (mode == TStepMode::Detailed)
        return StateIndex(at.Phase->StateAt(trend, at.Sub));
    bool open = at.Phase->IsTrendOpen(&trend);
    if (at.Sub == 0)
        return StateIndex(open ? TSignalState::ExtraGreen : TSignalState::ExtraRed);
    bool openNext = NextOf(at.Phase)->IsTrendOpen(&trend);
    if (open == openNext)
        return open ? StepCodeOpenBoth : StepCodeClosedBoth;
    return openNext ? StepCodeOpens : StepCodeCloses;
}

int TPhaseList::CycleLength(int cycle) const {
    int length = 0;
    for (const TPhase* p : phases_)
        length += p->CycleTime(cycle) + p->TransitionLength();
    return length;
}

std::string TPhaseList::CycleLengthText(int cycle) const {
    return FormatText("%d с", CycleLength(cycle));
}

} // namespace sfk

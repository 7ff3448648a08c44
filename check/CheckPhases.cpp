// Phases and cycles: phases that open nothing or never run, cycles that keep pedestrians
// waiting.
#include "check/CheckNames.h"
#include "check/CheckRules.h"
#include "check/UsualTimes.h"
#include "model/ModelError.h"

namespace sfk::check {

namespace {

bool OpensSomething(const TPhase& ph) {
    for (const TTrend* t : ph.Trends())
        if (t->IsPhaseEditable())
            return true;
    return false;
}

void CheckMinTime(const TPhase& ph, TFindings& out) {
    if (ph.MinTime() == 0)
        Report(out, TSeverity::Error, "phase-min-zero", PhaseName(ph),
               "минимальная длительность 0 с: основной такт фазы может не выполняться, "
               "зеленый сразу сменится промтактом",
               PhasePlace(ph));
}

} // namespace

void CheckPhases(const TProject& project, TFindings& out) {
    const TPhaseStg& s = project.PhaseStorage;
    for (const TPhase* ph : s.WorkPhaseList) {
        if (!OpensSomething(*ph))
            Report(out, TSeverity::Warning, "phase-empty", PhaseName(*ph),
                   "в рабочей фазе не открыто ни одно направление", PhasePlace(*ph));
        CheckMinTime(*ph, out);
    }
    for (const TPhaseList* call : {&s.Call1PhaseList, &s.Call2PhaseList})
        for (int i = 1; call->CallUsed() && i < call->Count() - 1; ++i)
            CheckMinTime(*call->ByIndex(i), out);
    for (const TPhase* ph : s.DispPhaseList)
        CheckMinTime(*ph, out);

    if (s.RecalcPending())
        return;
    const int limit = UsualTimes.MaxCycleLength;
    for (int c = 0; c < project.CycleList.Count(); ++c) {
        const int length = s.WorkPhaseList.CycleLength(c);
        if (length > limit)
            Report(out, TSeverity::Warning, "cycle-too-long",
                   NumberedName("цикл", c, project.CycleList.CycleByIndex(c)->Name()),
                   FormatText("длительность цикла %d с, обычно не более %d с: пешеходы ждут "
                              "слишком долго",
                              length, limit),
                   {TElementKind::Cycle, c});
    }
}

} // namespace sfk::check

#pragma once
// A small controller project the check finds nothing in, and the rules a check reports.
#include <string>
#include <vector>

#include "check/ProjectCheck.h"
#include "tests/storage/ProjectFixtures.h"

namespace sfk::test {

// Directions of the clean project, by listed number.
enum : int { CarA = 0, CarB = 1, Walk = 2, TramL = 3, TramM = 4, TramR = 5 };

inline void GoodTransport(TTrend* t) {
    t->SetTime(TSignalState::Yellow, 3);
    t->SetTime(TSignalState::GreenBlink, 6);
    t->SetTime(TSignalState::RedYellow, 2);
}

// Two transport directions, a pedestrian and a tram with the usual times (calculated ones
// too), two work phases, one cycle of 52 s selected from 00:00 every day, one controller.
inline void BuildCleanProject(TProject& p) {
    p.NewProject();
    p.ControllerList.AddByID(0, 1);
    TTrendGroupList& groups = p.TrendGroupList;
    for (TTrendKind k : {TTrendKind::Transport, TTrendKind::Transport, TTrendKind::Pedestrian,
                         TTrendKind::TramLeft})
        groups.Add(k);
    GoodTransport(Listed(p, CarA));
    GoodTransport(Listed(p, CarB));
    Listed(p, Walk)->SetTime(TSignalState::AdvanceRed, 3);
    Listed(p, Walk)->SetTime(TSignalState::GreenBlink, 6);
    for (int t : {TramL, TramM, TramR})
        Listed(p, t)->SetTime(TSignalState::AdvanceRed, 3);
    p.SetOptionBit(poCalcTProm, true);
    for (int i = 0; i < groups.ListedCount(); ++i)
        Listed(p, i)->RestoreCalcTimes(Listed(p, i)->Times());

    TPhaseList& work = p.PhaseStorage.WorkPhaseList;
    Open(work.First(), {Listed(p, CarA), Listed(p, Walk), Listed(p, TramL)}, 10);
    Open(work.Append(false), {Listed(p, CarB), Listed(p, TramM), Listed(p, TramR)}, 10);
    TCycle* cycle = p.CycleList.AddCycle();
    cycle->SetName("Основной");
    for (TPhase* ph : work)
        ph->SetCycleTime(0, 20);
    p.DayPlanList.DayPlanByIndex(0)->Entry(0)->SetEntryCycle(cycle);
}

inline std::vector<std::string> Rules(const TFindings& findings) {
    std::vector<std::string> rules;
    for (const TFinding& f : findings)
        rules.push_back(f.Rule);
    return rules;
}

} // namespace sfk::test

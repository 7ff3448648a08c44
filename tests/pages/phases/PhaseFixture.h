#pragma once
// A small controller project for the phase editors' tests: two transport directions A and B
// (blinking green 6, yellow 3, red-yellow 2) and two work phases, P1 with A open and P2 with B.
#include "model/Project.h"

namespace sfk::test {

inline TTrend* AddTransport(TProject& p) {
    TTrend* t = p.TrendGroupList.Add(TTrendKind::Transport)->Trend(0);
    t->SetTime(TSignalState::GreenBlink, 6);
    t->SetTime(TSignalState::Yellow, 3);
    t->SetTime(TSignalState::RedYellow, 2);
    return t;
}

struct TTwoPhases {
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    TTrend* a = AddTransport(p);
    TTrend* b = AddTransport(p);
    TPhase* p1 = s.WorkPhaseList.First();
    TPhase* p2 = s.WorkPhaseList.Append(false);
    TTwoPhases() {
        p1->SetTrendOpen(a, true);
        p2->SetTrendOpen(b, true);
    }
};

} // namespace sfk::test

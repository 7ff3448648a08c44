#pragma once
// The phase storage of a project: the work cycle, the special phases, the two pedestrian call
// modes and the way into and out of the all-red state, with the invariants that tie them.
#include <bitset>

#include "model/PhaseList.h"
#include "model/TrendGroupList.h"

namespace sfk {

// Phase numbers below this are tracked as used.
constexpr int TrackedPhaseNumbers = 40;
// Work, special and inner call phases together; adding stops there.
constexpr int MaxRealPhases = 28;

class TPhaseStg : public TTrendObserver {
public:
    // Receives the group list's notifications and starts reset.
    explicit TPhaseStg(TTrendGroupList& groups);
    ~TPhaseStg() override;
    TPhaseStg(const TPhaseStg&) = delete;
    TPhaseStg& operator=(const TPhaseStg&) = delete;

    TPhaseList WorkPhaseList{*this, TPhaseListKind::Work};
    TPhaseList DispPhaseList{*this, TPhaseListKind::Special};
    TPhaseList Call1PhaseList{*this, TPhaseListKind::Call1};
    TPhaseList Call2PhaseList{*this, TPhaseListKind::Call2};
    TPhaseList AllRedPhaseList{*this, TPhaseListKind::AllRed};

    TTrendGroupList& Groups() const { return *groups_; }

    // One work phase; both call lists hold its two copies; the all-red list holds the copy of
    // the last work phase, the all-red phase (MinTime allRedTime) and the copy of the first.
    // The cycle count starts at 0.
    void Reset(int allRedTime = DefaultAllRedTime);
    // Work, call 1, call 2 (their copies refreshed first), all-red, special.
    void RecalcAll();

    TPhase* AllRedPhase() const { return AllRedPhaseList.ByIndex(1); }
    void SetAllRedTime(int t);

    // Searches the work, special, call 1 and call 2 lists in that order.
    TPhase* FindByNumber(int number) const;
    bool CanDelete(const TPhase* p) const;
    bool IsInnerCallPhase(const TPhase* p) const;
    // Work + special + call 1 + call 2 phases, less the four copies.
    int RealPhaseCount() const;
    bool CanAddPhase() const { return RealPhaseCount() + 4 < 32; }
    // Numbers work, special and the inner phases of call lists in use from 1 (skipping 13..15)
    // and gives the copies the numbers of their work phases.
    void NormalizeNumbers();

    // Numbers carried by some phase, below 40, plus 13, 14 and 15.
    std::bitset<TrackedPhaseNumbers> UsedPhaseNumbers() const;
    // The smallest of 1..32 not used; 32 when all are.
    int NextFreeNumber() const;

    // Cycles: every work and call phase holds one duration per cycle.
    int CycleCount() const { return cycleCount_; }
    void SetCycleCount(int count) { cycleCount_ = count < 0 ? 0 : count; }
    // Appends each phase's MinTime as the new cycle's duration.
    void OnCycleAdded();
    // Removes the durations of cycle index.
    void OnCycleDeleted(int index);

    // Bulk building: while updating, transitions are computed once at the end.
    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate();
    bool Updating() const { return updateDepth_ > 0; }
    // Step points are stale until the pending recalculation runs.
    bool RecalcPending() const { return pending_; }
    class TUpdateGuard {
    public:
        explicit TUpdateGuard(TPhaseStg& s) : s_(s) { s_.BeginUpdate(); }
        ~TUpdateGuard() { s_.EndUpdate(); }
        TUpdateGuard(const TUpdateGuard&) = delete;
        TUpdateGuard& operator=(const TUpdateGuard&) = delete;

    private:
        TPhaseStg& s_;
    };

    void TrendGroupAdded(TTrendGroup& group, bool added) override;
    void TrendTimesChanged() override { RecalcAll(); }

private:
    friend class TPhaseList;
    friend class TPhase;

    // A list asks to recalculate: false (and noted) while updating.
    bool AllowRecalc();
    // Empties every list without notifying the work list's listener.
    void ClearLists();
    void OnWorkPhasesChanged();
    // The copies in the call and all-red lists take their work phases' contents, and the call
    // lists' copies their numbers.
    void RefreshCopies();
    void SyncCopyNumbers();
    void ForgetNextPhase(const TPhase* p);
    template <class F> void ForEachList(F f) const;

    TTrendGroupList* groups_;
    int cycleCount_ = 0;
    int updateDepth_ = 0;
    bool pending_ = false;
};

} // namespace sfk

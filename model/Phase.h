#pragma once
// A phase: the directions open together, its minimum and per-cycle durations, and the
// intermediate steps of the transition towards the phase that follows it.
#include <cstdint>
#include <vector>

#include "model/SFKTypes.h"
#include "model/TrendSet.h"

namespace sfk {

class TPhaseList;
class TPhaseStg;
class TTrend;

class TPhase {
public:
    // A phase of the storage: MinTime 1, normalised by every direction group, the next free
    // number, and (withCycleTimes) one duration per cycle.
    TPhase(TPhaseStg& storage, bool withCycleTimes);
    TPhase(const TPhase&) = delete;
    TPhase& operator=(const TPhase&) = delete;

    TPhaseStg& Storage() const { return *storage_; }
    TPhaseList* Owner() const { return owner_; }

    uint8_t MinTime() const { return minTime_; }
    const TTrendSet& Trends() const { return trends_; }
    bool IsTrendOpen(const TTrend* trend) const { return trends_.Contains(trend); }
    // Countdown moments of the transition, ascending, each above 0.
    const std::vector<uint8_t>& StepPoints() const { return stepPoints_; }
    uint32_t StepFlags() const { return stepFlags_; }
    bool StepFlag(int j) const { return j >= 0 && j < 32 && ((stepFlags_ >> j) & 1u); }
    const std::vector<uint8_t>& CycleTimes() const { return cycleTimes_; }
    TPhase* NextPhase() const { return nextPhase_; }
    uint8_t Number() const { return number_; }

    // Takes the open directions, MinTime and cycle durations of source.
    void CopyFrom(const TPhase& source);
    // Renumbers the phase; a work phase's copies in both call lists follow.
    void SetNumber(int n);
    // Raises every cycle duration below t to t, then recomputes all transitions.
    void SetMinTime(int t);
    // Stores max(t, MinTime).
    void SetCycleTime(int cycle, int t);
    // Opens or closes a direction, lets every group normalise, recomputes all transitions.
    void SetTrendOpen(TTrend* trend, bool open);
    // Bit j: intermediate step j (from 1) is skipped in all cycles but the special one; bit 0
    // belongs to the main step. Bits above the step count stay clear.
    void SetStepFlag(int j, bool on);
    void SetNextPhase(TPhase* phase) { nextPhase_ = phase; }

    int StepCount() const { return static_cast<int>(stepPoints_.size()); }
    // Length of the whole transition: the largest step point, 0 without steps.
    int TransitionLength() const { return stepPoints_.empty() ? 0 : stepPoints_.back(); }
    // Countdown at which intermediate step k (from 0) begins, and its length.
    int StepCountdown(int k) const;
    int StepLength(int k) const;
    // Duration in cycle i; MinTime for i = -1 or a cycle the phase has no entry for.
    int CycleTime(int cycle) const;
    // The smallest cycle duration, 255 when none is smaller.
    int SmallestCycleTime() const;

    // State of a direction in step j of this phase (0 = main step, j >= 1 = intermediate step
    // j). Raises "Phase have no owner" outside a list.
    TSignalState StateAt(const TTrend& trend, int j) const;

    // Recomputes the step points towards next.
    void ComputeTransition(const TPhase& next);

private:
    friend class TPhaseList;
    friend class TPhaseStg;

    TPhaseStg* storage_;
    TPhaseList* owner_ = nullptr;
    uint8_t minTime_ = 1;
    TTrendSet trends_;
    std::vector<uint8_t> stepPoints_;
    uint32_t stepFlags_ = 0;
    std::vector<uint8_t> cycleTimes_;
    TPhase* nextPhase_ = nullptr;
    uint8_t number_ = 0;
};

} // namespace sfk

#include "model/Phase.h"

#include <algorithm>
#include <array>
#include <bit>

#include "model/ModelError.h"
#include "model/PhaseStg.h"

namespace sfk {

TPhase::TPhase(TPhaseStg& storage, bool withCycleTimes) : storage_(&storage) {
    storage.Groups().Normalize(trends_);
    number_ = static_cast<uint8_t>(storage.NextFreeNumber());
    if (withCycleTimes)
        cycleTimes_.assign(static_cast<size_t>(storage.CycleCount()), minTime_);
}

void TPhase::CopyFrom(const TPhase& source) {
    if (&source == this)
        return;
    trends_ = source.trends_;
    minTime_ = source.minTime_;
    cycleTimes_ = source.cycleTimes_;
}

void TPhase::SetNumber(int n) {
    number_ = static_cast<uint8_t>(std::clamp(n, 0, 255));
    if (owner_ && owner_->Kind() == TPhaseListKind::Work)
        storage_->SyncCopyNumbers();
}

void TPhase::SetMinTime(int t) {
    t = std::clamp(t, 0, 255);
    if (t == minTime_)
        return;
    minTime_ = static_cast<uint8_t>(t);
    for (uint8_t& c : cycleTimes_)
        c = std::max(c, minTime_);
    storage_->RecalcAll();
}

void TPhase::SetCycleTime(int cycle, int t) {
    if (cycle < 0 || cycle >= static_cast<int>(cycleTimes_.size()))
        return;
    cycleTimes_[static_cast<size_t>(cycle)] =
        static_cast<uint8_t>(std::max(std::clamp(t, 0, 255), int(minTime_)));
    // The call and all-red lists hold copies of the first and last work phases.
    if (owner_ && owner_->Kind() == TPhaseListKind::Work &&
        (owner_->First() == this || owner_->Last() == this))
        storage_->RefreshCopies();
}

void TPhase::SetTrendOpen(TTrend* trend, bool open) {
    if (open)
        trends_.Add(trend);
    else
        trends_.Remove(trend);
    storage_->Groups().Normalize(trends_);
    storage_->RecalcAll();
}

void TPhase::SetStepFlag(int j, bool on) {
    if (j < 0 || j > 31)
        return;
    if (!on) {
        stepFlags_ &= ~(1u << j);
        return;
    }
    // While step points are stale the next recalculation clears what lies beyond them.
    if (j <= StepCount() || storage_->RecalcPending())
        stepFlags_ |= 1u << j;
}

int TPhase::StepCountdown(int k) const {
    int n = StepCount();
    return k >= 0 && k < n ? stepPoints_[static_cast<size_t>(n - 1 - k)] : 0;
}

int TPhase::StepLength(int k) const {
    int n = StepCount();
    if (k < 0 || k >= n)
        return 0;
    int below = k + 1 < n ? stepPoints_[static_cast<size_t>(n - 2 - k)] : 0;
    return StepCountdown(k) - below;
}

int TPhase::CycleTime(int cycle) const {
    if (cycle < 0 || cycle >= static_cast<int>(cycleTimes_.size()))
        return minTime_;
    return cycleTimes_[static_cast<size_t>(cycle)];
}

int TPhase::SmallestCycleTime() const {
    int smallest = 255;
    for (uint8_t c : cycleTimes_)
        smallest = std::min(smallest, int(c));
    return smallest;
}

TSignalState TPhase::StateAt(const TTrend& trend, int j) const {
    if (!owner_)
        throw EModelError("Phase have no owner");
    if (j < 0 || j > StepCount())
        throw EModelError(FormatText("Incorrect Step number %d", j));
    const TPhase& next = j == 0 ? *this : *owner_->NextOf(this);
    int countdown = j == 0 ? -1 : StepCountdown(j - 1);
    return trend.Group()->StateAt(trend, countdown, trends_, next.trends_);
}

void TPhase::ComputeTransition(const TPhase& next) {
    // Countdown values are 8-bit, so a bit per value keeps them sorted and distinct.
    std::array<uint64_t, 4> points{};
    auto add = [&](const TTrend* t, std::initializer_list<TSignalState> states) {
        for (TSignalState s : states)
            if (t->Allows(s)) {
                uint8_t v = t->Time(s);
                points[v / 64] |= uint64_t(1) << (v % 64);
            }
    };
    for (const TTrend* t : trends_)
        if (!next.trends_.Contains(t))
            add(t, {TSignalState::GreenBlink, TSignalState::Yellow, TSignalState::AdvanceRed});
    for (const TTrend* t : next.trends_)
        if (!trends_.Contains(t))
            add(t, {TSignalState::RedYellow, TSignalState::AdvanceGreen});
    points[0] &= ~uint64_t(1); // a zero countdown starts no step
    stepPoints_.clear();
    for (size_t w = 0; w < points.size(); ++w)
        for (uint64_t bits = points[w]; bits; bits &= bits - 1)
            stepPoints_.push_back(static_cast<uint8_t>(w * 64 + size_t(std::countr_zero(bits))));
    int n = StepCount();
    if (n < 31)
        stepFlags_ &= (2u << n) - 1u;
}

} // namespace sfk

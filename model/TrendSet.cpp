#include "model/TrendSet.h"

#include <algorithm>

#include "model/Trend.h"

namespace sfk {

bool TTrendSet::Contains(const TTrend* trend) const {
    if (!trend || trend->Slot() < 0)
        return false;
    size_t slot = static_cast<size_t>(trend->Slot());
    return slot / 64 < bits_.size() && ((bits_[slot / 64] >> (slot % 64)) & 1u);
}

bool TTrendSet::Add(TTrend* trend) {
    if (!trend || trend->Slot() < 0 || Contains(trend))
        return false;
    size_t slot = static_cast<size_t>(trend->Slot());
    if (slot / 64 >= bits_.size())
        bits_.resize(slot / 64 + 1, 0);
    bits_[slot / 64] |= uint64_t(1) << (slot % 64);
    items_.push_back(trend);
    return true;
}

bool TTrendSet::Remove(const TTrend* trend) {
    if (!Contains(trend))
        return false;
    size_t slot = static_cast<size_t>(trend->Slot());
    bits_[slot / 64] &= ~(uint64_t(1) << (slot % 64));
    items_.erase(std::find(items_.begin(), items_.end(), trend));
    return true;
}

void TTrendSet::Clear() {
    items_.clear();
    bits_.clear();
}

bool TTrendSet::operator==(const TTrendSet& other) const {
    if (Count() != other.Count())
        return false;
    return std::all_of(items_.begin(), items_.end(),
                       [&](const TTrend* t) { return other.Contains(t); });
}

} // namespace sfk

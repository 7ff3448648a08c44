#pragma once
// A set of directions in the order they were added, with constant-time membership: the open
// directions of a phase. Membership is keyed by each direction's slot in its group list.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfk {

class TTrend;

class TTrendSet {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    TTrend* operator[](int index) const { return items_[static_cast<size_t>(index)]; }
    bool Contains(const TTrend* trend) const;
    // False when the direction is already in the set or belongs to no group list.
    bool Add(TTrend* trend);
    bool Remove(const TTrend* trend);
    void Clear();

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const TTrendSet& other) const;

private:
    std::vector<TTrend*> items_;
    std::vector<uint64_t> bits_;
};

} // namespace sfk

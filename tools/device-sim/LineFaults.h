#pragma once
// Seeded faults of the serial line and of the device: corrupted, dropped and inserted bytes,
// busy frames and lost replies.
#include <cstdint>
#include <random>
#include <vector>

namespace sfk::sim {

struct TFaultRates {
    double corrupt = 0, drop = 0, insert = 0, busy = 0, lose = 0;
};

struct TFaultCounts {
    uint64_t corrupted = 0, dropped = 0, inserted = 0, busy = 0, lost = 0;
};

class TLineFaults {
public:
    TLineFaults(uint64_t seed, TFaultRates rates) : rng_(seed), rates_(rates) {}

    // One byte crossing the line, appended to out as it arrives: gone, changed, or after a
    // stray byte.
    void Pass(uint8_t byte, std::vector<uint8_t>& out);
    bool Busy() { return Chance(rates_.busy) && ++counts_.busy; }
    bool Lose() { return Chance(rates_.lose) && ++counts_.lost; }
    const TFaultCounts& Counts() const { return counts_; }

private:
    bool Chance(double p);
    uint8_t RandomByte(int from);

    std::mt19937_64 rng_;
    TFaultRates rates_;
    TFaultCounts counts_;
};

} // namespace sfk::sim

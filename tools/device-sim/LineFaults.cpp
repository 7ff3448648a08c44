#include "LineFaults.h"

namespace sfk::sim {

bool TLineFaults::Chance(double p) {
    if (p <= 0)
        return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p;
}

uint8_t TLineFaults::RandomByte(int from) {
    return static_cast<uint8_t>(std::uniform_int_distribution<int>(from, 255)(rng_));
}

void TLineFaults::Pass(uint8_t byte, std::vector<uint8_t>& out) {
    if (Chance(rates_.insert)) {
        out.push_back(RandomByte(0));
        ++counts_.inserted;
    }
    if (Chance(rates_.drop)) {
        ++counts_.dropped;
        return;
    }
    if (Chance(rates_.corrupt)) {
        byte ^= RandomByte(1); // never zero: the byte really changes
        ++counts_.corrupted;
    }
    out.push_back(byte);
}

} // namespace sfk::sim

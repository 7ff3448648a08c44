#include "scheme/core/SchemeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sfk {

int64_t RoundEven(TReal v) {
    if (std::isnan(v))
        return 0;
    constexpr TReal kLimit = static_cast<TReal>(std::numeric_limits<int32_t>::max());
    if (v >= kLimit)
        return std::numeric_limits<int32_t>::max();
    if (v <= -kLimit)
        return -std::numeric_limits<int32_t>::max();
    TReal lower = std::floor(v);
    TReal frac = v - lower;
    auto r = static_cast<int64_t>(lower);
    if (frac > 0.5L || (frac == 0.5L && (r & 1) != 0))
        ++r;
    return r;
}

int32_t RoundToInt(TReal v) {
    return static_cast<int32_t>(RoundEven(v));
}

TPoint RoundPoint(const TRealPoint& p) {
    return {RoundToInt(p.X), RoundToInt(p.Y)};
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0)
        return -1;
    int64_t num = static_cast<int64_t>(a) * b;
    bool negative = (num < 0) != (c < 0);
    uint64_t n = num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    uint64_t d =
        c < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(c)) : static_cast<uint64_t>(c);
    uint64_t q = (n + d / 2) / d;
    if (q > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return -1;
    return negative ? -static_cast<int32_t>(q) : static_cast<int32_t>(q);
}

int16_t Saturate16(int64_t v) {
    if (v > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(v);
}

int32_t Saturate32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

TReal Distance(const TRealPoint& a, const TRealPoint& b) {
    TReal dx = b.X - a.X;
    TReal dy = b.Y - a.Y;
    return std::sqrt(dx * dx + dy * dy);
}

TRealPoint ToReal(const TPoint& p) {
    return {static_cast<TReal>(p.X), static_cast<TReal>(p.Y)};
}

TRealPoint MoveTowards(const TRealPoint& a, const TRealPoint& b, TReal d) {
    TReal dx = b.X - a.X;
    TReal dy = b.Y - a.Y;
    if (RoundEven(dx) == 0)
        return {a.X, b.Y > a.Y ? a.Y + d : a.Y - d};
    if (RoundEven(dy) == 0)
        return {b.X > a.X ? a.X + d : a.X - d, a.Y};
    TReal len = std::sqrt(dx * dx + dy * dy);
    return {a.X + d * dx / len, a.Y + d * dy / len};
}

} // namespace sfk

#pragma once
// Integer pixel geometry of the movement scheme and the extended-precision helpers the
// corner and arrowhead construction rely on. X grows to the right, Y downwards.
#include <cstdint>

namespace sfk {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Left and top edges are inside, right and bottom edges outside.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TRect&) const = default;
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool Contains(int32_t x, int32_t y) const {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
};

// Extended precision, as the corner construction needs it.
using TReal = long double;

struct TRealPoint {
    TReal X = 0;
    TReal Y = 0;
};

// Round to nearest, ties to even; the result is clamped to the 32-bit range (NaN gives 0).
int64_t RoundEven(TReal v);
int32_t RoundToInt(TReal v);
TPoint RoundPoint(const TRealPoint& p);

// a·b/c through 64 bits, rounded half away from zero; c = 0 gives -1.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// A value forced into the signed 16-bit or 32-bit range.
int16_t Saturate16(int64_t v);
int32_t Saturate32(int64_t v);

TReal Distance(const TRealPoint& a, const TRealPoint& b);
TRealPoint ToReal(const TPoint& p);

// A moved towards B by d. Points that share an X (or else a Y) after rounding the
// difference move straight along that axis, so no direction is ever divided by zero.
TRealPoint MoveTowards(const TRealPoint& a, const TRealPoint& b, TReal d);

} // namespace sfk

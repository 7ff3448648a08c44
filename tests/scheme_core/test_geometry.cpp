#include <gtest/gtest.h>

#include "scheme/core/SchemeGeometry.h"

using namespace sfk;

TEST(SchemeGeometry, RoundHalfToEven) {
    struct Case {
        TReal v;
        int64_t expected;
    };
    for (auto c : {Case{0.5L, 0}, Case{1.5L, 2}, Case{2.5L, 2}, Case{-0.5L, 0}, Case{-1.5L, -2},
                   Case{-2.5L, -2}, Case{2.4999L, 2}, Case{2.5001L, 3}, Case{-2.7L, -3}})
        EXPECT_EQ(RoundEven(c.v), c.expected) << static_cast<double>(c.v);
    EXPECT_EQ(RoundEven(1e30L), INT32_MAX);
    EXPECT_EQ(RoundEven(-1e30L), -INT32_MAX);
}

TEST(SchemeGeometry, MulDivRoundsHalfAwayFromZero) {
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(5, -1, 2), -3);
    EXPECT_EQ(MulDiv(7, 3, 4), 5); // 5.25
    EXPECT_EQ(MulDiv(40, 100, 80), 50);
    EXPECT_EQ(MulDiv(100000, 100000, 100000), 100000); // the product needs 64 bits
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(SchemeGeometry, MoveTowardsGoesStraightAlongSharedAxis) {
    // Same X: down when the target is below, up otherwise (also when it coincides).
    auto p = MoveTowards({10, 10}, {10.3L, 50}, 5);
    EXPECT_EQ(p.X, 10);
    EXPECT_EQ(p.Y, 15);
    p = MoveTowards({10, 10}, {10, 10}, 5);
    EXPECT_EQ(p.Y, 5);
    // Same Y: right when the target is to the right, left otherwise.
    p = MoveTowards({10, 10}, {2, 10.4L}, 4);
    EXPECT_EQ(p.X, 6);
    EXPECT_EQ(p.Y, 10);
    p = MoveTowards({0, 0}, {3, 4}, 10);
    EXPECT_NEAR(static_cast<double>(p.X), 6, 1e-12);
    EXPECT_NEAR(static_cast<double>(p.Y), 8, 1e-12);
}

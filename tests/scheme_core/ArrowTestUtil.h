/*
 * Shares two helpers among the scheme tests. Build appends points with their radii to a
 * trajectory. ExpectSameGeometry compares every derived value of two trajectories point by point,
 * then their arrowheads and box. Transformation tests build the expected trajectory by hand and
 * pass both to ExpectSameGeometry, so a differing corner or arrowhead is reported with its point
 * index.
 */
#pragma once
// Small helpers shared by the scheme tests.
#include <gtest/gtest.h>

#include <initializer_list>

#include "scheme/core/qxArrows.h"

namespace sfk::test {

struct Pt {
    int x, y, r = 0;
};

// A refused point is a fatal failure, but ASSERT_NE only returns from this helper, so the calling
// test keeps running.
inline void Build(TqxArrowPoints& pts, std::initializer_list<Pt> list) {
    for (auto p : list)
        ASSERT_NE(pts.AddPoint({p.x, p.y}, p.r), nullptr);
}

inline void ExpectSameGeometry(const TqxArrowPoints& a, const TqxArrowPoints& b) {
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i) {
        const TqxArrowPoint& p = *a.PointAt(i);
        const TqxArrowPoint& q = *b.PointAt(i);
        SCOPED_TRACE(testing::Message() << "point " << i);
        EXPECT_EQ(p.Pos(), q.Pos());
        EXPECT_EQ(p.Radius(), q.Radius());
        EXPECT_EQ(p.ActualRadius(), q.ActualRadius());
        EXPECT_EQ(p.Center(), q.Center());
        EXPECT_EQ(p.TangentIn(), q.TangentIn());
        EXPECT_EQ(p.TangentOut(), q.TangentOut());
        // Turn is compared only for corners that actually have an arc.
        if (p.ActualRadius() > 0) {
            EXPECT_EQ(p.Turn(), q.Turn());
        }
    }
    EXPECT_EQ(a.ArrowFlags(), b.ArrowFlags());
    EXPECT_EQ(a.StartArrowPolygon(), b.StartArrowPolygon());
    EXPECT_EQ(a.EndArrowPolygon(), b.EndArrowPolygon());
    EXPECT_EQ(a.Bounds(), b.Bounds());
}

} // namespace sfk::test

namespace sfk {
// Readable failures for points and rectangles.
inline void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ")";
}
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
} // namespace sfk

// Corners, arrowheads, box and grips of a trajectory.
#include <gtest/gtest.h>

#include "ArrowTestUtil.h"

using namespace sfk;

using namespace sfk::test;

namespace {
// Wrapping the brace list in a call's parentheses keeps its commas from splitting the EXPECT_EQ
// macro arguments.
TPolygon Poly(std::initializer_list<TPoint> l) {
    return TPolygon(l);
}
} // namespace

// The corner at (10, 10) turns from an upward leg onto a rightward leg, and both legs are 40 long.
TEST(ArrowCorner, RightAngleWithRadius20) {
    TqxArrowPoints pts;
    Build(pts, {{10, 50}, {10, 10, 20}, {50, 10}});
    const TqxArrowPoint& p = *pts.PointAt(1);
    EXPECT_EQ(p.ActualRadius(), 20);
    EXPECT_EQ(p.MaxRadius(), 40);
    // At a right angle each tangent point sits one radius from the corner: 10 + 20 = 30 down the
    // incoming leg and 10 + 20 = 30 along the outgoing one. The centre is where those two offsets
    // meet.
    EXPECT_EQ(p.TangentIn(), (TPoint{10, 30}));
    EXPECT_EQ(p.TangentOut(), (TPoint{30, 10}));
    EXPECT_EQ(p.Center(), (TPoint{30, 30}));
    EXPECT_TRUE(p.Turn());
    // The straight segments run from the end points to the tangent points.
    EXPECT_EQ(pts.PointAt(0)->TangentOut(), (TPoint{10, 50}));
    EXPECT_EQ(pts.PointAt(2)->TangentIn(), (TPoint{50, 10}));
}

TEST(ArrowCorner, RadiusBeyondTheCornerIsReducedToItsMaximum) {
    TqxArrowPoints pts;
    Build(pts, {{10, 50}, {10, 10, 90}, {50, 10}});
    const TqxArrowPoint& p = *pts.PointAt(1);
    // The stored radius keeps the requested 90. Only the radius used for the geometry is cut to
    // the 40-pixel legs.
    EXPECT_EQ(p.Radius(), 90);
    EXPECT_EQ(p.ActualRadius(), 40);
    EXPECT_EQ(p.MaxRadius(), 40);
    // With the full 40, the tangent points reach the end points and the centre lands at (50, 50).
    EXPECT_EQ(p.Center(), (TPoint{50, 50}));
    EXPECT_EQ(p.TangentIn(), (TPoint{10, 50}));
    EXPECT_EQ(p.TangentOut(), (TPoint{50, 10}));
}

TEST(ArrowCorner, RadiusZeroAndDegenerateCornersStaySharp) {
    struct Case {
        const char* name;
        Pt a, p, b;
    };
    // Covered cases: no radius, a straight run, a turn back onto the incoming leg, and a corner
    // coinciding with either neighbour. In every case no arc can be fitted.
    for (auto c : {Case{"radius 0", {10, 50}, {10, 10, 0}, {50, 10}},
                   Case{"straight", {10, 10}, {10, 50, 20}, {10, 90}},
                   Case{"folded back", {10, 10}, {10, 50, 20}, {10, 20}},
                   Case{"same as previous", {10, 10}, {10, 10, 20}, {50, 10}},
                   Case{"same as next", {10, 50}, {10, 10, 20}, {10, 10}}}) {
        TqxArrowPoints pts;
        Build(pts, {c.a, c.p, c.b});
        const TqxArrowPoint& p = *pts.PointAt(1);
        EXPECT_EQ(p.ActualRadius(), 0) << c.name;
        EXPECT_EQ(p.Center(), p.Pos()) << c.name;
        EXPECT_EQ(p.TangentIn(), p.Pos()) << c.name;
        EXPECT_EQ(p.TangentOut(), p.Pos()) << c.name;
    }
}

TEST(ArrowCorner, NeighbouringArcsShareTheSegment) {
    // Two corners on a 40-pixel segment: the first takes 20, the second gets the rest.
    TqxArrowPoints pts;
    Build(pts, {{10, 90}, {10, 10, 20}, {50, 10, 90}, {50, 90}});
    const TqxArrowPoint& first = *pts.PointAt(1);
    const TqxArrowPoint& second = *pts.PointAt(2);
    EXPECT_EQ(first.ActualRadius(), 20);
    EXPECT_EQ(first.TangentOut(), (TPoint{30, 10}));
    // The first arc already used 20 of the 40 pixels from (10, 10) to (50, 10). The second
    // corner's maximum is therefore 20, and its requested 90 is cut to that.
    EXPECT_EQ(second.MaxRadius(), 20);
    EXPECT_EQ(second.ActualRadius(), 20);
    EXPECT_EQ(second.TangentIn(), (TPoint{30, 10}));
    // Both arcs share the centre (30, 30), so together they form a half circle over the top
    // segment.
    EXPECT_EQ(second.Center(), (TPoint{30, 30}));
    EXPECT_TRUE(second.Turn());
}

// The arrowhead is ArrowShape laid along the last segment. The shape's x runs along the travel
// direction and its y runs at right angles to it.
TEST(ArrowHead, EndArrowOfAStraightTrajectory) {
    TqxArrowPoints pts;
    Build(pts, {{10, 140}, {10, 10}});
    pts.SetEndArrow(true);
    ASSERT_TRUE(pts.EndArrowPolygon());
    // Travelling up, the shape's (−3, 6) becomes 3 back down and 6 to the right: (10 + 6, 10 + 3)
    // = (16, 13). The tip (10, 0) lands 10 beyond the end, at (10, 0).
    EXPECT_EQ(*pts.EndArrowPolygon(), Poly({{10, 10}, {16, 13}, {10, 0}, {4, 13}}));
    EXPECT_FALSE(pts.StartArrowPolygon());
    // Only the end bit is reported, because no start arrow was asked for.
    EXPECT_EQ(pts.ArrowFlags(), afEndArrow);
    pts.SetEndArrow(false);
    EXPECT_FALSE(pts.EndArrowPolygon());
    EXPECT_EQ(pts.ArrowFlags(), 0);
}

TEST(ArrowHead, StartArrowPointsAwayFromTheNextDistinctPoint) {
    TqxArrowPoints pts;
    // The second point repeats the first, so the direction comes from (20, 10). The start arrow
    // then points down, away from it, with its tip at (20, 110).
    Build(pts, {{20, 100}, {20, 100}, {20, 10}});
    pts.SetStartArrow(true);
    ASSERT_TRUE(pts.StartArrowPolygon());
    EXPECT_EQ(*pts.StartArrowPolygon(), Poly({{20, 100}, {14, 97}, {20, 110}, {26, 97}}));
}

TEST(ArrowHead, FollowsTheEndPointAndIsIgnoredWithoutPoints) {
    TqxArrowPoints empty;
    empty.SetEndArrow(true);
    // Without points the request does not even set the flag.
    EXPECT_EQ(empty.ArrowFlags(), 0);
    EXPECT_FALSE(empty.EndArrowPolygon());

    TqxArrowPoints pts;
    Build(pts, {{10, 10}, {110, 10}});
    pts.SetEndArrow(true);
    EXPECT_EQ(*pts.EndArrowPolygon(), Poly({{110, 10}, {107, 16}, {120, 10}, {107, 4}}));
    // Moving the last point rebuilds the arrowhead at once.
    pts.LastPoint()->SetY(110); // diagonal
    // Along the diagonal, 10 · 0.707 ≈ 7.07 gives the tip (117, 117). The back corners work out to
    // 110 − 2.12 ∓ 4.24, i.e. 104 or 112.
    EXPECT_EQ(*pts.EndArrowPolygon(), Poly({{110, 110}, {104, 112}, {117, 117}, {112, 104}}));
    pts.LastPoint()->SetX(10);
    EXPECT_EQ(*pts.EndArrowPolygon(), Poly({{10, 110}, {4, 107}, {10, 120}, {16, 107}}));
}

TEST(ArrowBounds, BoxAndGrips) {
    TqxArrowPoints pts;
    Build(pts, {{10, 50}, {10, 10, 20}, {51, 10}});
    EXPECT_EQ(pts.Bounds(), (TRect{10, 10, 51, 50}));
    // w = 3, cx = 30, cy = 30.
    const std::array<TRect, 8> expected = {{{1, 1, 7, 7},
                                            {27, 1, 33, 7},
                                            {54, 1, 60, 7},
                                            {54, 27, 60, 33},
                                            {54, 53, 60, 59},
                                            {27, 53, 33, 59},
                                            {1, 53, 7, 59},
                                            {1, 27, 7, 33}}};
    EXPECT_EQ(pts.Grips(), expected);
    for (int i = 0; i < 8; ++i) {
        const TRect& g = expected[static_cast<size_t>(i)];
        // Grip i is reported as code 4 + i, and both its first and last covered pixels are
        // checked.
        EXPECT_EQ(pts.HitTest(g.Left, g.Top, false), 4 + i);
        EXPECT_EQ(pts.HitTest(g.Right - 1, g.Bottom - 1, false), 4 + i);
    }
    EXPECT_EQ(pts.HitTest(7, 7, false), hcNone) << "right and bottom edges are outside";
}

TEST(ArrowHitTest, PointsAreHitAroundThemAndAroundTheirArcCentre) {
    TqxArrowPoints pts;
    Build(pts, {{10, 50}, {10, 10, 20}, {50, 10}});
    TqxArrowPoint* corner = pts.PointAt(1);
    // A point is hit in a square from 3 left/above it up to, but not including, 3 right/below it.
    // For the corner at x = 10, x runs 7..12 and 13 misses.
    EXPECT_EQ(pts.FindPoint(7, 7), corner);
    EXPECT_EQ(pts.FindPoint(12, 12), corner);
    EXPECT_EQ(pts.FindPoint(13, 12), nullptr);
    EXPECT_EQ(pts.FindPoint(32, 27), corner) << "around the centre (30, 30)";
    EXPECT_EQ(pts.FindPoint(50, 7), pts.PointAt(2));
    // The last argument decides whether points count: the same spot gives hcPoint with true and
    // hcNone with false.
    EXPECT_EQ(pts.HitTest(10, 10, true), hcPoint);
    EXPECT_EQ(pts.HitTest(10, 10, false), hcNone);
    // (30, 20) lies inside the box but within no point's or centre's square.
    EXPECT_EQ(pts.HitTest(30, 20, true), hcNone);
}

TEST(ArrowCorner, PointDraggedOntoItsPredecessorKeepsTheBoxRight) {
    TqxArrowPoints pts;
    Build(pts, {{10, 10}, {50, 50, 20}, {90, 10}});
    pts.SetEndArrow(true);
    TqxArrowPoint& p = *pts.PointAt(1);
    // Once the corner coincides with its predecessor, it can hold no arc, and the box and
    // arrowhead follow the new straight run to (90, 10).
    p.SetX(10);
    p.SetY(10);
    EXPECT_EQ(p.ActualRadius(), 0);
    EXPECT_EQ(p.Center(), (TPoint{10, 10}));
    EXPECT_EQ(pts.Bounds(), (TRect{10, 10, 90, 10}));
    EXPECT_EQ(*pts.EndArrowPolygon(), (TPolygon{{90, 10}, {87, 16}, {100, 10}, {87, 4}}));
}

// Point operations and whole-trajectory transformations.
#include <gtest/gtest.h>

#include "ArrowTestUtil.h"

using namespace sfk;
using namespace sfk::test;

TEST(ArrowPoints, NeverHoldMoreThan76Points) {
    TqxArrowPoints pts;
    for (int i = 0; i < MaxArrowPoints; ++i)
        ASSERT_NE(pts.AddPoint({i, i % 7}, 0), nullptr);
    // Once MaxArrowPoints is reached, both adding and inserting return null and leave the count
    // unchanged.
    EXPECT_EQ(pts.AddPoint({1, 1}, 0), nullptr);
    EXPECT_EQ(pts.InsertPoint(3, {1, 1}, 0), nullptr);
    EXPECT_EQ(pts.Count(), 76);
    TqxArrowPoints copy;
    copy.Assign(pts);
    // Assign carries all 76 points across.
    EXPECT_EQ(copy.Count(), 76);
}

TEST(ArrowPoints, SettersClampAndRebuild) {
    TqxArrowPoints pts;
    Build(pts, {{10, 50}, {10, 10}, {50, 10}});
    TqxArrowPoint& p = *pts.PointAt(1);
    // Every setter rebuilds the derived geometry at once; no separate call is needed.
    p.SetRadius(20);
    EXPECT_EQ(p.ActualRadius(), 20);
    p.SetRadius(-5);
    EXPECT_EQ(p.Radius(), 0);
    EXPECT_EQ(p.ActualRadius(), 0);
    p.SetX(100000);
    // X is held to the 16-bit signed range, so 100000 becomes 32767, and the box follows straight
    // away.
    EXPECT_EQ(p.X(), 32767);
    EXPECT_EQ(pts.Bounds().Right, 32767);
    // A negative radius passed to AddPoint is stored as 0, just as with SetRadius.
    EXPECT_EQ(pts.AddPoint({0, 0}, -3)->Radius(), 0);
}

TEST(ArrowPoints, SelectedPointTakesTheSelectedColour) {
    TqxArrowPoints pts;
    Build(pts, {{10, 10}, {50, 10}});
    TqxArrowPoint* a = pts.PointAt(0);
    TqxArrowPoint* b = pts.PointAt(1);
    // Selecting a point paints it blue and repaints the previous selection white.
    pts.SetSelectedPoint(a);
    EXPECT_EQ(a->FillColor(), scheme_colors::clBlue);
    pts.SetSelectedPoint(b);
    EXPECT_EQ(a->FillColor(), scheme_colors::clWhite);
    EXPECT_EQ(b->FillColor(), scheme_colors::clBlue);
    TqxArrowPoints other;
    Build(other, {{1, 1}});
    // A point from another list is ignored, so the selection stays on b.
    pts.SetSelectedPoint(other.PointAt(0));
    EXPECT_EQ(pts.SelectedPoint(), b) << "a foreign point is not taken";
    pts.DeletePoint(1);
    EXPECT_EQ(pts.SelectedPoint(), nullptr) << "a deleted point is no longer selected";
}

TEST(ArrowPoints, DeletingTheLastPointMovesTheArrowhead) {
    TqxArrowPoints pts;
    Build(pts, {{10, 140}, {10, 10}, {50, 10}});
    pts.SetEndArrow(true);
    // The arrowhead moves to the new last point, (10, 10). It now points up along the remaining
    // segment, and the box shrinks to that segment.
    pts.DeletePoint(2);
    EXPECT_EQ(*pts.EndArrowPolygon(), (TPolygon{{10, 10}, {16, 13}, {10, 0}, {4, 13}}));
    EXPECT_EQ(pts.Bounds(), (TRect{10, 10, 10, 140}));
}

TEST(ArrowScale, PointsOfOneXGoToTheNewLeftEdge) {
    TqxArrowPoints pts;
    Build(pts, {{10, 10}, {10, 50}, {10, 90}});
    ASSERT_EQ(pts.Bounds(), (TRect{10, 10, 10, 90}));
    // Y maps as 0 + (y − 10) · 100 / 80, so 50 becomes 50. With a zero-wide box, every point
    // simply takes the new left edge.
    pts.ScaleTo({20, 0, 80, 100});
    EXPECT_EQ(pts.PointAt(0)->Pos(), (TPoint{20, 0}));
    EXPECT_EQ(pts.PointAt(1)->Pos(), (TPoint{20, 50}));
    EXPECT_EQ(pts.PointAt(2)->Pos(), (TPoint{20, 100}));
    EXPECT_EQ(pts.Bounds(), (TRect{20, 0, 20, 100}));
}

TEST(ArrowScale, RoundsHalfAwayFromZeroAndNormalisesTheBox) {
    TqxArrowPoints pts;
    Build(pts, {{0, 0}, {1, 1}, {2, 2}});
    pts.ScaleTo({0, 0, 3, 3}); // 1·3/2 = 1.5 → 2
    EXPECT_EQ(pts.PointAt(1)->Pos(), (TPoint{2, 2}));
    // A box given right and bottom first puts every point on (40, 40).
    pts.ScaleTo({40, 40, 10, 10}); // right and bottom before left and top
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pts.PointAt(i)->Pos(), (TPoint{40, 40}));
}

TEST(ArrowScale, CornersAreRebuiltAsIfDrawnAtTheNewSize) {
    TqxArrowPoints pts;
    Build(pts, {{10, 50}, {10, 10, 90}, {50, 10}, {50, 60, 15}, {90, 60}});
    pts.SetEndArrow(true);
    // Only positions are scaled; radii keep their stored values. The 90 at the new corner (20, 20)
    // is therefore cut to its 40-pixel outgoing leg to (60, 20).
    pts.ScaleTo({20, 20, 100, 120});
    TqxArrowPoints fresh;
    Build(fresh, {{20, 100}, {20, 20, 90}, {60, 20}, {60, 120, 15}, {100, 120}});
    fresh.SetEndArrow(true);
    EXPECT_EQ(pts.PointAt(1)->ActualRadius(), 40);
    ExpectSameGeometry(pts, fresh);
}

TEST(ArrowOffset, MovesPointsArcsAndArrowheads) {
    TqxArrowPoints pts;
    Build(pts, {{10, 140}, {10, 10, 20}, {50, 10}});
    pts.SetStartArrow(true);
    pts.SetEndArrow(true);
    TqxArrowPoints moved;
    // Each expected position is the original moved by (5, −3).
    Build(moved, {{15, 137}, {15, 7, 20}, {55, 7}});
    moved.SetStartArrow(true);
    moved.SetEndArrow(true);
    pts.OffsetBy(5, -3);
    ExpectSameGeometry(pts, moved);
    // The grips move with the points.
    EXPECT_EQ(pts.Grips(), moved.Grips());
}

TEST(ArrowFlip, HorizontalAboutTwiceTheTruncatedMiddle) {
    TqxArrowPoints pts;
    Build(pts, {{10, 50}, {30, 10, 20}, {51, 10}});
    pts.SetEndArrow(true);
    const TPoint centre = pts.PointAt(1)->Center();
    const bool turn = pts.PointAt(1)->Turn();
    const TPolygon arrow = *pts.EndArrowPolygon();
    const TRect box = pts.Bounds();
    pts.FlipHorizontal(); // axis 2·(10 + 41 div 2) = 60
    EXPECT_EQ(pts.PointAt(0)->Pos(), (TPoint{50, 50}));
    EXPECT_EQ(pts.PointAt(1)->Pos(), (TPoint{30, 10}));
    // 51 maps to 60 − 51 = 9, one left of the old left edge, because the axis doubles the
    // truncated middle 30 rather than 30.5.
    EXPECT_EQ(pts.PointAt(2)->Pos(), (TPoint{9, 10}));
    EXPECT_EQ(pts.PointAt(1)->Center(), (TPoint{60 - centre.X, centre.Y}));
    // Mirroring reverses the sense in which the arc turns.
    EXPECT_EQ(pts.PointAt(1)->Turn(), !turn);
    // The arrowhead is mirrored point for point rather than rebuilt from ArrowShape.
    for (size_t i = 0; i < arrow.size(); ++i)
        EXPECT_EQ((*pts.EndArrowPolygon())[i], (TPoint{60 - arrow[i].X, arrow[i].Y}));
    EXPECT_EQ(pts.Bounds(), box) << "the box is left as it was";
    pts.FlipHorizontal();
    // Applying the same axis twice gives 60 − (60 − 51) = 51.
    EXPECT_EQ(pts.PointAt(2)->Pos(), (TPoint{51, 10})) << "flipping twice restores";
}

TEST(ArrowFlip, VerticalMirrorsY) {
    TqxArrowPoints pts;
    Build(pts, {{10, 10}, {10, 50}});
    // With the box 10..50, the formula gives y' = 60 − y, so 10 and 50 swap.
    pts.FlipVertical(); // axis 2·(10 + 20) = 60
    EXPECT_EQ(pts.PointAt(0)->Pos(), (TPoint{10, 50}));
    EXPECT_EQ(pts.PointAt(1)->Pos(), (TPoint{10, 10}));
}

TEST(ArrowReverse, KeepsTheArrowheadAtTheNewLastPoint) {
    TqxArrowPoints pts;
    Build(pts, {{10, 140}, {10, 10}});
    pts.SetEndArrow(true);
    // Reversing swaps the point order but keeps the flag on the end.
    pts.Reverse();
    EXPECT_EQ(pts.PointAt(0)->Pos(), (TPoint{10, 10}));
    EXPECT_EQ(pts.PointAt(1)->Pos(), (TPoint{10, 140}));
    EXPECT_EQ(pts.ArrowFlags(), afEndArrow);
    EXPECT_FALSE(pts.StartArrowPolygon());
    // The head now sits at (10, 140) and points down, away from the new predecessor (10, 10).
    EXPECT_EQ(*pts.EndArrowPolygon(), (TPolygon{{10, 140}, {4, 137}, {10, 150}, {16, 137}}));
}

TEST(ArrowReverse, GivesTheGeometryOfTheReversedDrawing) {
    TqxArrowPoints pts;
    Build(pts, {{10, 50}, {10, 10, 20}, {50, 10}, {50, 60, 10}, {90, 60}});
    pts.SetStartArrow(true);
    pts.Reverse();
    TqxArrowPoints fresh;
    Build(fresh, {{90, 60}, {50, 60, 10}, {50, 10}, {10, 10, 20}, {10, 50}});
    fresh.SetStartArrow(true);
    ExpectSameGeometry(pts, fresh);
    // Travelled backwards, the corner at (10, 10) turns the other way: forwards it has Turn true,
    // now it has Turn false.
    EXPECT_FALSE(pts.PointAt(3)->Turn());
    EXPECT_TRUE(pts.PointAt(1)->Turn());
}

TEST(ArrowTransforms, EmptyTrajectoryStaysAsItIs) {
    TqxArrowPoints pts;
    const TRect box = pts.Bounds();
    EXPECT_EQ(box, (TRect{255, 255, 0, 0}));
    // Each transformation leaves an empty trajectory and its box unchanged.
    pts.FlipHorizontal();
    pts.FlipVertical();
    pts.Reverse();
    pts.OffsetBy(3, 3);
    EXPECT_EQ(pts.Bounds(), box);
    EXPECT_EQ(pts.Count(), 0);
    EXPECT_EQ(pts.ArrowFlags(), 0);
}

TEST(ArrowAssign, CopiesPointsColoursWidthAndArrowheads) {
    TqxArrowPoints src;
    Build(src, {{10, 50}, {10, 10, 90}, {50, 10}});
    src.SetLineColor(scheme_colors::clLime);
    src.SetLineWidth(5);
    src.SetEndArrow(true);
    TqxArrowPoints dst;
    Build(dst, {{1, 1}, {2, 2}});
    dst.SetSelectedPoint(dst.PointAt(0));
    dst.SetStartArrow(true);
    // Assign replaces the destination's start arrow with the source's flags and drops its two old
    // points.
    dst.Assign(src);
    ExpectSameGeometry(dst, src);
    EXPECT_EQ(dst.LineColor(), scheme_colors::clLime);
    EXPECT_EQ(dst.LineWidth(), 5);
    EXPECT_EQ(dst.Grips(), src.Grips());
    // The destination's selected point was one of its old points, and no selection remains after
    // the copy.
    EXPECT_EQ(dst.SelectedPoint(), nullptr);
}

// Editing commands of a trajectory and the edit notifications they raise.
#include <gtest/gtest.h>

#include <string>

#include "ArrowTestUtil.h"

using namespace sfk;
using namespace sfk::test;

namespace {

// Records the notifications as letters: B(egin), S(tep), D(one), R(ubber).
struct Recorder {
    // Each notification appends one letter, so one expected string checks both which notifications
    // fired and in what order.
    std::string log;
    // The lambdas capture this, so the object's handlers write into this Recorder; any handlers
    // already set on the object are replaced.
    void Attach(TqxSchemeObject& o) {
        o.OnEditBegin = [this](TqxSchemeObject&) { log += 'B'; };
        o.OnEditStep = [this](TqxSchemeObject&) { log += 'S'; };
        o.OnEditDone = [this](TqxSchemeObject&) { log += 'D'; };
        o.OnRubber = [this](TqxSchemeObject&) { log += 'R'; };
    }
};

} // namespace

// Traced with the selected point at (10, 10) and its predecessor at (15, 3): (−7) div 2 truncates
// to −3, so y is 7 rather than 6.
TEST(ArrowCommands, InsertPointHalfwayTruncatingTowardsZero) {
    TqxArrow arrow;
    Recorder rec;
    rec.Attach(arrow);
    Build(arrow.Points, {{15, 3}, {10, 10}, {50, 10}});
    arrow.Points.SetSelectedPoint(arrow.Points.PointAt(1));
    ASSERT_TRUE(arrow.InsertPoint());
    // Before the selected point: 10 + (15 − 10) div 2, 10 + (3 − 10) div 2.
    EXPECT_EQ(arrow.Points.PointAt(1)->Pos(), (TPoint{12, 7}));
    // A point added by the command always starts without a radius.
    EXPECT_EQ(arrow.Points.PointAt(1)->Radius(), 0);
    EXPECT_EQ(arrow.Points.SelectedPoint(), arrow.Points.PointAt(1));
    // After the first point.
    arrow.Points.SetSelectedPoint(arrow.Points.PointAt(0));
    ASSERT_TRUE(arrow.InsertPoint());
    // The first point has no predecessor, so the new point goes between it and its successor (12,
    // 7): 15 + (−3) div 2 = 14 and 3 + 4 div 2 = 5.
    EXPECT_EQ(arrow.Points.PointAt(1)->Pos(), (TPoint{14, 5}));
    EXPECT_EQ(arrow.Points.Count(), 5);
    // Each successful insert raises only a Done, with no Begin or Step.
    EXPECT_EQ(rec.log, "DD");
}

// Refused in three cases: no selected point, a selected point with no neighbour, and a list
// already holding MaxArrowPoints. A refusal raises no notification.
TEST(ArrowCommands, InsertPointIsRefusedWhenFullOrAlone) {
    TqxArrow arrow;
    EXPECT_FALSE(arrow.InsertPoint()) << "no selected point";
    arrow.Points.AddPoint({10, 10}, 0);
    arrow.Points.SetSelectedPoint(arrow.Points.PointAt(0));
    EXPECT_FALSE(arrow.InsertPoint()) << "a single point has no neighbour";
    for (int i = 1; i < MaxArrowPoints; ++i)
        arrow.Points.AddPoint({10 + i, 10}, 0);
    Recorder rec;
    rec.Attach(arrow);
    // The selected point now has neighbours, so only the full list blocks the insert.
    EXPECT_FALSE(arrow.InsertPoint());
    EXPECT_EQ(arrow.Points.Count(), MaxArrowPoints);
    EXPECT_EQ(rec.log, "");
}

// After the delete, the point that followed takes the selection. When the deleted point was the
// last one, the new last point takes the selection and is painted in the selected colour.
TEST(ArrowCommands, DeletePointSelectsTheFollowingOrLastPoint) {
    TqxArrow arrow;
    Recorder rec;
    rec.Attach(arrow);
    Build(arrow.Points, {{10, 10}, {20, 10}, {30, 10}, {40, 10}});
    TqxArrowPoints& pts = arrow.Points;
    pts.SetSelectedPoint(pts.PointAt(1));
    ASSERT_TRUE(arrow.DeletePoint());
    EXPECT_EQ(pts.SelectedPoint()->Pos(), (TPoint{30, 10}));
    pts.SetSelectedPoint(pts.PointAt(2));
    ASSERT_TRUE(arrow.DeletePoint());
    EXPECT_EQ(pts.SelectedPoint(), pts.LastPoint());
    EXPECT_EQ(pts.SelectedPoint()->Pos(), (TPoint{30, 10}));
    EXPECT_EQ(pts.SelectedPoint()->FillColor(), pts.SelectedPointColor);
    // A trajectory is never cut below two points by this command.
    EXPECT_FALSE(arrow.DeletePoint()) << "two points remain";
    EXPECT_EQ(pts.Count(), 2);
    EXPECT_EQ(rec.log, "DD");
}

TEST(ArrowCommands, MovePointStaysHalfAMarkerInsideTheClient) {
    struct Case {
        int x, y;
        TPoint expected;
    };
    const TRect client{0, 0, 200, 200};
    // With a 200-pixel client, each coordinate is held to 3..197. For example, −5 becomes 3 and
    // 250 becomes 197, while points already inside pass through unchanged.
    for (auto c : {Case{-5, 250, {3, 197}}, Case{2, 3, {3, 3}}, Case{198, 100, {197, 100}},
                   Case{100, 120, {100, 120}}}) {
        TqxArrow arrow;
        Build(arrow.Points, {{10, 10}, {50, 10}});
        arrow.Points.SetSelectedPoint(arrow.Points.PointAt(1));
        arrow.MovePoint(client, c.x, c.y);
        EXPECT_EQ(arrow.Points.PointAt(1)->Pos(), c.expected) << c.x << "," << c.y;
    }
}

// The first edit with a selected point raises Begin and Rubber. Each later edit raises Step and
// Rubber while Editing stays true.
TEST(ArrowCommands, EditsBeginThenStepAndShowTheRubberBand) {
    TqxArrow arrow;
    Recorder rec;
    rec.Attach(arrow);
    Build(arrow.Points, {{10, 50}, {10, 10}, {50, 10}});
    arrow.ChangeRadius(5);
    EXPECT_EQ(rec.log, "") << "nothing without a selected point";
    arrow.Points.SetSelectedPoint(arrow.Points.PointAt(1));
    arrow.MovePoint({0, 0, 200, 200}, 12, 12);
    arrow.ChangeRadius(5);
    // A large negative change leaves the radius at 0, never below it.
    arrow.ChangeRadius(-100);
    EXPECT_EQ(rec.log, "BRSRSR");
    EXPECT_TRUE(arrow.Editing);
    EXPECT_EQ(arrow.Points.PointAt(1)->Radius(), 0);
    arrow.MouseUp();
    EXPECT_FALSE(arrow.Editing);
    // MouseUp ends the edit without a Done, so the next change opens a new Begin.
    arrow.ChangeRadius(1);
    EXPECT_EQ(rec.log, "BRSRSRBR");
}

TEST(ArrowCommands, DragRadiusTakesTheRoundedDistance) {
    TqxArrow arrow;
    Build(arrow.Points, {{10, 50}, {10, 10}, {50, 10}});
    arrow.Points.SetSelectedPoint(arrow.Points.PointAt(1));
    // The drag point lies 3 right of and 4 below the corner at (10, 10), so its distance is sqrt(9
    // + 16) = 5. That is well under the corner's maximum of 40.
    arrow.DragRadius(13, 14);
    EXPECT_EQ(arrow.Points.PointAt(1)->Radius(), 5);
    EXPECT_EQ(arrow.Points.PointAt(1)->ActualRadius(), 5);
}

// Picking needs the whole trajectory selected. Deselecting it also drops the selected point,
// restores the white fill and stops point hits.
TEST(ArrowCommands, PickPointOnlyOnASelectedTrajectory) {
    TqxArrow arrow;
    Build(arrow.Points, {{10, 10}, {50, 10}});
    EXPECT_FALSE(arrow.PickPoint(50, 10));
    arrow.SetSelected(true);
    EXPECT_TRUE(arrow.PickPoint(50, 10));
    EXPECT_EQ(arrow.Points.SelectedPoint(), arrow.Points.PointAt(1));
    // (51, 11) still falls inside point 1's hit square, but that point is already selected, so
    // false comes back.
    EXPECT_FALSE(arrow.PickPoint(51, 11)) << "the same point";
    EXPECT_EQ(arrow.HitTest({50, 10}), hcPoint);
    arrow.SetSelected(false);
    EXPECT_EQ(arrow.Points.SelectedPoint(), nullptr);
    EXPECT_EQ(arrow.Points.PointAt(1)->FillColor(), scheme_colors::clWhite);
    EXPECT_EQ(arrow.HitTest({50, 10}), hcNone);
}

TEST(ArrowCommands, FlipsAndReverseNeedASelectedPoint) {
    TqxArrow arrow;
    Recorder rec;
    rec.Attach(arrow);
    Build(arrow.Points, {{10, 10}, {50, 10}});
    arrow.Reverse();
    arrow.FlipHorizontal();
    arrow.FlipVertical();
    // Without a selected point, all three commands left the trajectory and the log untouched.
    EXPECT_EQ(arrow.Points.PointAt(0)->Pos(), (TPoint{10, 10}));
    arrow.Points.SetSelectedPoint(arrow.Points.PointAt(0));
    arrow.Reverse();
    EXPECT_EQ(arrow.Points.PointAt(0)->Pos(), (TPoint{50, 10}));
    arrow.FlipVertical();
    arrow.FlipHorizontal();
    // Each of the three commands run with a selected point raised exactly one Done.
    EXPECT_EQ(rec.log, "DDD");
}

TEST(SchemeObject, DefaultsAndCopies) {
    TqxArrow arrow;
    EXPECT_EQ(arrow.Flags, 3);
    EXPECT_EQ(arrow.KindCode(), 100);
    EXPECT_EQ(arrow.Points.LineWidth(), 3);
    EXPECT_EQ(arrow.Points.LineColor(), scheme_colors::clBtnFace);
    EXPECT_EQ(arrow.Points.ArrowShape, (TPolygon{{0, 0}, {-3, 6}, {10, 0}, {-3, -6}}));
    Build(arrow.Points, {{10, 50}, {10, 10, 20}, {50, 10}});
    arrow.SetVisible(false);
    // Create gives a new object of the same kind. Assign then copies the points, but not the
    // object's own fields such as visibility.
    auto copy = arrow.Create();
    ASSERT_TRUE(copy->Assign(arrow));
    EXPECT_TRUE(copy->Visible()) << "the object's own fields are not copied";
    ExpectSameGeometry(static_cast<TqxArrow&>(*copy).Points, arrow.Points);
    TqxTrendLabel label;
    // Assign refuses objects of a different kind in either direction.
    EXPECT_FALSE(label.Assign(arrow));
    EXPECT_FALSE(copy->Assign(label));
    // Kind code 0 yields null, while 200 gives an object reporting that same code.
    EXPECT_EQ(CreateSchemeObject(0), nullptr);
    EXPECT_EQ(CreateSchemeObject(200)->KindCode(), 200);
}

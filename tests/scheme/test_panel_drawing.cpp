// The drawing compared with the committed reference pictures, and its sharpness at higher
// device pixel ratios.
#include "SchemeTestUtil.h"
#include "scheme/SchemePainter.h"

namespace sfk::test {
namespace {

struct Picture {
    const char* name;
    std::initializer_list<Pt> points;
    bool startArrow;
};

// One trajectory of each kind, as the scheme window creates them, on a white plan.
TEST(SchemeDrawing, TrajectoriesMatchTheirReferences) {
    const Picture pictures[] = {
        {"straight", {{30, 70}, {30, 15}}, false},
        {"right", {{10, 50}, {10, 10, 20}, {50, 10}}, false},
        {"left", {{10, 50}, {50, 50, 90}, {50, 10}}, false},
        {"uturn", {{20, 70}, {20, 20, 15}, {50, 20, 15}, {50, 70}}, false},
        {"pedestrian", {{20, 60}, {60, 60}}, true},
    };
    for (const Picture& pic : pictures) {
        SCOPED_TRACE(pic.name);
        auto panel = MakePanel(80, 80);
        AddArrow(*panel, pic.points, scheme_colors::clLime, pic.startArrow);
        ExpectMatchesReference(panel->Grab(), pic.name);
    }
}

TEST(SchemeDrawing, LabelAndSelectionMatchTheirReferences) {
    auto panel = MakePanel(80, 80);
    panel->setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    TqxTrendLabel* label = AddLabel(*panel, "1Т", 10, 10);
    ExpectMatchesReference(panel->Grab(), "label");
    panel->SelectObject(label);
    ExpectMatchesReference(panel->Grab(), "label-selected");

    auto other = MakePanel(80, 80);
    TqxArrow* a = AddArrow(*other, {{20, 65}, {20, 20, 20}, {60, 20}}, scheme_colors::clSilver);
    other->SelectObject(a);
    a->Points.SetSelectedPoint(a->Points.PointAt(1));
    ExpectMatchesReference(other->Grab(), "selected");
}

// A vertical line of width 3 at x = 30 covers logical pixels 29..31: fully coloured device
// pixels across, no blurred edge inside.
TEST(SchemeDrawing, SharpAtHigherPixelRatios) {
    auto panel = MakePanel(80, 80);
    AddArrow(*panel, {{30, 70}, {30, 20}});
    const QColor lime = ToQColor(scheme_colors::clLime);
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = panel->Grab(ratio);
        ASSERT_EQ(image.width(), qRound(80 * ratio));
        const int y = qRound(45 * ratio);
        const int first = qCeil(29 * ratio);
        const int last = qFloor(32 * ratio) - 1;
        for (int x = first; x <= last; ++x)
            EXPECT_EQ(image.pixelColor(x, y), lime) << x;
        EXPECT_NE(image.pixelColor(first - 1, y), lime);
    }
}

TEST(SchemeDrawing, PaintToDrawsTheClientAreaFromTheTopLeftCorner) {
    auto panel = MakePanel(204, 204);
    AddArrow(*panel, {{150, 190}, {150, 10}});
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter p(&image);
    panel->PaintTo(p);
    p.end();
    EXPECT_EQ(image.pixelColor(150, 100), ToQColor(scheme_colors::clLime));
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white));
}

} // namespace
} // namespace sfk::test

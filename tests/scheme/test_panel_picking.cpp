// Which object a click selects, and the caption without a plan picture.
#include <QSignalSpy>

#include "SchemeTestUtil.h"

namespace sfk::test {
namespace {

// The box of the pixels that differ from the panel colour, inside the frame.
QRect InkBox(const QImage& image, QColor background) {
    QRect box;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (image.pixelColor(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(SchemePanel, CaptionWithoutPictureFollowsTheAlignment) {
    auto panel = MakePanel(200, 120, false);
    const QColor face = panel->palette().color(QPalette::Window);
    const QFontMetrics fm(panel->font());
    const QSize text(fm.horizontalAdvance(panel->Caption()), fm.height());
    EXPECT_EQ(panel->Caption(), QString("[Нет схемы]"));

    struct Case {
        Qt::Alignment alignment;
        QRect cell; // where the caption's text cell lies
    } cases[] = {
        {Qt::AlignCenter, QRect(QPoint((200 - text.width()) / 2, (120 - text.height()) / 2), text)},
        {Qt::AlignLeft, QRect(QPoint(2, 2), text)},
        {Qt::AlignRight, QRect(QPoint(200 - 2 - text.width(), 120 - 2 - text.height()), text)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        panel->SetAlignment(c.alignment);
        const QRect ink = InkBox(panel->Grab(), face);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(c.cell.adjusted(-1, -1, 1, 1).contains(ink)) << ink.x() << "," << ink.y();
        // The text fills its cell across: it starts near the cell's left edge.
        EXPECT_LE(ink.left() - c.cell.left(), 2);
    }
}

TEST(SchemePanel, PickingPrecedence) {
    auto panel = MakePanel();
    // A silver trajectory added last still lies under a green one; a label lies over both.
    TqxArrow* green = AddArrow(*panel, {{100, 180}, {100, 20}}, scheme_colors::clLime);
    TqxArrow* silver = AddArrow(*panel, {{100, 170}, {100, 30}}, scheme_colors::clSilver);
    TqxTrendLabel* label = AddLabel(*panel, "1Т", 95, 140);
    panel->Repaint();

    struct Case {
        QPoint at;
        TqxSchemeObject* expected;
    } cases[] = {
        {{100, 100}, green}, // green over silver
        {{100, 142}, label}, // the label over both
        {{30, 30}, nullptr}, // nothing
    };
    for (const Case& c : cases) {
        panel->SelectObject(nullptr);
        Click(*panel, c.at);
        EXPECT_EQ(panel->SelectedObject(), c.expected) << c.at.x() << "," << c.at.y();
    }
    (void)silver;
}

TEST(SchemePanel, TheSelectedObjectIsPickedFirstWithItsGrips) {
    auto panel = MakePanel();
    TqxArrow* a = AddArrow(*panel, {{50, 150}, {50, 50}});
    TqxArrow* b = AddArrow(*panel, {{20, 100}, {180, 100}});
    panel->SelectObject(a);
    // Where the two cross, the selected one is drawn last and wins.
    EXPECT_EQ(panel->ObjectAt(50, 100), a);
    // The grips of the selected trajectory are part of it.
    const TRect grip = a->Points.Grips()[0];
    EXPECT_EQ(panel->ObjectAt(grip.Left + 1, grip.Top + 1), a);
    panel->SelectObject(b);
    EXPECT_EQ(panel->ObjectAt(50, 100), b);
    EXPECT_EQ(panel->ObjectAt(grip.Left + 1, grip.Top + 1), nullptr);
}

TEST(SchemePanel, InvisibleObjectsAndAReadOnlyPanelPickNothing) {
    auto panel = MakePanel();
    TqxArrow* a = AddArrow(*panel, {{50, 150}, {50, 50}});
    a->SetVisible(false);
    EXPECT_EQ(panel->ObjectAt(50, 100), nullptr);
    a->SetVisible(true);
    panel->Repaint();
    EXPECT_EQ(panel->ObjectAt(50, 100), a);
    EXPECT_EQ(panel->ObjectAt(-1, 100), nullptr);
    panel->SetEditable(false);
    EXPECT_EQ(panel->ObjectAt(50, 100), nullptr);
}

// The stored form's limit of 255 objects per panel is gone: every object keeps its own
// pick colour.
TEST(SchemePanel, MoreThan255ObjectsAreAllPickable) {
    auto panel = MakePanel(400, 400);
    std::vector<TqxArrow*> arrows;
    for (int i = 0; i < 300; ++i) {
        const int x = 10 + (i % 30) * 12;
        const int y = 10 + (i / 30) * 38;
        arrows.push_back(AddArrow(*panel, {{x, y}, {x, y + 25}}));
    }
    panel->Repaint();
    for (int i = 0; i < 300; ++i) {
        const int x = 10 + (i % 30) * 12;
        const int y = 10 + (i / 30) * 38;
        ASSERT_EQ(panel->ObjectAt(x, y + 12), arrows[size_t(i)]) << i;
    }
    Click(*panel, {10 + 29 * 12, 10 + 9 * 38 + 12});
    EXPECT_EQ(panel->SelectedObject(), arrows.back());
}

} // namespace
} // namespace sfk::test

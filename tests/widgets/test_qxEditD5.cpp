#include "qxEditD5.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(qxEditD5, StartsFromItsValueAndKeepsWithinLimits) {
    qxEditD5 e(1, 255, 1, 3);
    EXPECT_EQ(e.value(), 3);
    e.setValue(300);
    EXPECT_EQ(e.value(), 255);
    e.setValue(-5);
    EXPECT_EQ(e.value(), 1);
}

TEST(qxEditD5, StepsByItsIncrementAndStopsAtTheEnds) {
    qxEditD5 e(0, 100, 5, 90);
    e.stepUp();
    EXPECT_EQ(e.value(), 95);
    e.stepUp();
    e.stepUp();
    EXPECT_EQ(e.value(), 100);
    e.setValue(3);
    e.stepDown();
    EXPECT_EQ(e.value(), 0);
}

TEST(qxEditD5, ReportsEveryChangeOnce) {
    qxEditD5 e(0, 255, 1, 10);
    QSignalSpy spy(&e, &QSpinBox::valueChanged);
    e.stepUp();
    e.setValue(20);
    e.setValue(20); // no change, no report
    e.show();
    e.setFocus();
    e.selectAll();
    QTest::keyClicks(&e, "42");
    ASSERT_GE(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 11);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 20);
    EXPECT_EQ(spy.last().at(0).toInt(), 42);
    EXPECT_EQ(e.value(), 42);
}

TEST(qxEditD5, TypedTextBeyondTheMaximumIsRefused) {
    qxEditD5 e(1, 2, 1, 1);
    e.show();
    e.setFocus();
    e.selectAll();
    QTest::keyClicks(&e, "9");
    EXPECT_EQ(e.value(), 1);
}

TEST(qxEditD5, SuffixIsShownButNotPartOfTheValue) {
    qxEditD5 e(0, 255, 1, 7);
    e.setSuffix(QString::fromUtf8("с"));
    EXPECT_EQ(e.text(), QString::fromUtf8("7с"));
    EXPECT_EQ(e.value(), 7);
}

TEST(qxEditD5, EditBoxHidesTheArrows) {
    qxEditD5 e;
    EXPECT_TRUE(e.spinButtons());
    e.setSpinButtons(false);
    EXPECT_FALSE(e.spinButtons());
}

TEST(qxEditD5, FrameIsBlueWhileFocusedAndDarkBlueAfter) {
    QWidget window;
    auto* e = new qxEditD5(0, 10, 1, 0, &window);
    auto* other = new qxEditD5(0, 10, 1, 0, &window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    EXPECT_EQ(e->frameColor(), QColor(0, 60, 115));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(other->frameColor(), QColor(0, 60, 115));
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    EXPECT_EQ(e->frameColor(), QColor(Qt::blue));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    EXPECT_EQ(e->frameColor(), QColor(0, 60, 115));
    EXPECT_EQ(other->frameColor(), QColor(Qt::blue));
}

TEST(qxEditD5, InitialColourLastsUntilTheFirstFocus) {
    QWidget window;
    auto* e = new qxEditD5(0, 200, 1, 0, &window);
    auto* other = new qxEditD5(0, 200, 1, 0, &window);
    other->move(0, 40);
    e->setInitialFrameColor(QColor(0, 0, 128));
    EXPECT_EQ(e->frameColor(), QColor(0, 0, 128));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    EXPECT_EQ(e->frameColor(), QColor(0, 60, 115));
}

TEST(qxEditD5, InPlaceEditorKeepsOneBlueFrame) {
    qxEditD5 e(0, 255, 1, 0);
    e.setInPlace(true);
    EXPECT_EQ(e.frameColor(), QColor(Qt::blue));
    EXPECT_FALSE(e.hasFrame());
    EXPECT_EQ(e.cursor().shape(), Qt::SplitVCursor);
}

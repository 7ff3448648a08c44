#include "SchemeWindowFixture.h"

#include <QTest>

namespace sfk::test {

void SchemeWindow::Open(std::initializer_list<TTrendKind> kinds) {
    for (TTrendKind k : kinds)
        P().TrendGroupList.Add(k);
    form = std::make_unique<TSchemeForm>(host);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Settle();
}

TqxArrow* SchemeWindow::AddTrajectory(int direction, int x) {
    form->SelectDirection(direction);
    const int before = Panel().ObjectCount();
    form->findChild<QAction*>("miCurve1")->trigger();
    EXPECT_EQ(Panel().ObjectCount(), before + 1);
    auto* arrow = dynamic_cast<TqxArrow*>(Panel().SelectedObject());
    EXPECT_NE(arrow, nullptr);
    // Straight up from (10, 140) to (10, 10), moved to x.
    arrow->OffsetBy(x - 10, 0);
    Panel().Repaint();
    host.ProjectEdited(nullptr);
    return arrow;
}

TqxTrendLabel* SchemeWindow::AddTrendLabel(int direction, int left, int top) {
    form->SelectDirection(direction);
    form->findChild<QAction*>("miCurve15")->trigger();
    auto* label = dynamic_cast<TqxTrendLabel*>(Panel().SelectedObject());
    EXPECT_NE(label, nullptr);
    label->OffsetBy(left - label->Rect.Left, top - label->Rect.Top);
    Panel().Repaint();
    host.ProjectEdited(nullptr);
    return label;
}

void SchemeWindow::ClickRow(const QModelIndex& index) {
    QTreeView& tree = form->Tree();
    tree.scrollTo(index);
    const QRect r = tree.visualRect(index);
    ASSERT_TRUE(r.isValid());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

} // namespace sfk::test

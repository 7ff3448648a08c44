// The audible device's day-plan page: the tree, its in-place editors and the add and delete
// rules with the device's memory limit.
#include <QLineEdit>
#include <QTimeEdit>

#include "AudibleHost.h"
#include "widgets/qxEditD5.h"

using namespace sfk;
using namespace sfk::test;

namespace {

using TDayPlansPage = TShownPage<TCheeperDayPlansPage>;

QModelIndex PlanRow(TPageTreeView* tree, int plan, int column = 0) {
    return tree->model()->index(plan, column);
}
QModelIndex EntryRow(TPageTreeView* tree, int plan, int entry, int column = 0) {
    return tree->model()->index(entry, column, PlanRow(tree, plan));
}

const QString MemoryWarning =
    "Нельзя добавить элемент, т.к. будет превышение доступной памяти ЗВУ (512 байт).";

} // namespace

TEST(CheeperDayPlans, TreeShowsPlansAndEntries) {
    TAudibleHost host;
    host.device.ResetDevice(true);
    host.device.InsertDayPlan(-1);
    TDayPlansPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperDayPlans");
    ASSERT_EQ(tree->model()->rowCount(), 3);
    EXPECT_EQ(PlanRow(tree, 0).data().toString(), "1");
    EXPECT_EQ(PlanRow(tree, 0, 1).data().toString(), "Рабочие дни (#1)");
    EXPECT_FALSE(PlanRow(tree, 0).data(Qt::DecorationRole).isNull()) << "anchor: the week plan's";
    EXPECT_TRUE(PlanRow(tree, 2).data(Qt::DecorationRole).isNull());
    EXPECT_EQ(EntryRow(tree, 1, 3).data().toString(), "21:30");
    EXPECT_EQ(EntryRow(tree, 1, 3, 1).data().toString(), "0 %");
    EXPECT_EQ(EntryRow(tree, 0, 1, 1).data().toString(), "100 %");
    EXPECT_TRUE(tree->isExpanded(PlanRow(tree, 1)));
}

// A click in column 1 edits a plan's name or an entry's volume; in column 0 an entry's time;
// column 0 of a plan row opens nothing.
TEST(CheeperDayPlans, ClickedCellsOpenTheirEditors) {
    TAudibleHost host;
    host.device.ResetDevice(true);
    TDayPlansPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperDayPlans");

    ClickCell(tree, PlanRow(tree, 0));
    EXPECT_EQ(InPlaceEditor(), nullptr);
    EXPECT_EQ(p.page.FocusedPlan(), 0);

    ClickCell(tree, PlanRow(tree, 1, 1));
    auto* name = qobject_cast<QLineEdit*>(InPlaceEditor());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Выходные дни");
    // Typed text replaces the selected name.
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString("Праздники"), Qt::NoModifier);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(host.device.DayPlanByIndex(1)->Name(), "Праздники");
    EXPECT_EQ(PlanRow(tree, 1, 1).data().toString(), "Праздники (#2)");

    ClickCell(tree, EntryRow(tree, 0, 1, 1));
    auto* volume = qobject_cast<qxEditD5*>(InPlaceEditor());
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->suffix(), "%");
    EXPECT_EQ(volume->maximum(), 100);
    QTest::keyClick(volume, Qt::Key_Down);
    QTest::keyClick(volume, Qt::Key_Down);
    QTest::keyClick(volume, Qt::Key_Return);
    EXPECT_EQ(host.device.DayPlanByIndex(0)->Entry(1)->Volume(), 90);
    EXPECT_EQ(EntryRow(tree, 0, 1, 1).data().toString(), "90 %");

    // 08:00 lies between 06:00 and 19:00: the picker allows 06:01 .. 18:59.
    ClickCell(tree, EntryRow(tree, 0, 1));
    auto* time = qobject_cast<QTimeEdit*>(InPlaceEditor());
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->displayFormat(), "HH:mm");
    EXPECT_EQ(time->minimumTime(), QTime(6, 1));
    EXPECT_EQ(time->maximumTime(), QTime(18, 59));
    time->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(time, Qt::Key_Up);
    QTest::keyClick(time, Qt::Key_Return);
    EXPECT_EQ(host.device.DayPlanByIndex(0)->Entry(1)->StartMinute(), 9 * 60);
    EXPECT_EQ(EntryRow(tree, 0, 1).data().toString(), "09:00");
    EXPECT_EQ(InPlaceEditor(), nullptr);
}

TEST(CheeperDayPlans, EscapeLeavesTheEntryAsItWas) {
    TAudibleHost host;
    host.device.ResetDevice(true);
    TDayPlansPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperDayPlans");
    ClickCell(tree, EntryRow(tree, 1, 0, 1));
    auto* volume = qobject_cast<qxEditD5*>(InPlaceEditor());
    ASSERT_NE(volume, nullptr);
    QTest::keyClick(volume, Qt::Key_Up);
    QTest::keyClick(volume, Qt::Key_Escape);
    EXPECT_EQ(host.device.DayPlanByIndex(1)->Entry(0)->Volume(), 20);
}

// Seven plans: no further plan from a plan row; an entry row may still add an entry; with
// nothing focused only the memory limits a plan.
TEST(CheeperDayPlans, SevenPlansRule) {
    TAudibleHost host;
    host.device.ResetDevice(false);
    for (int i = 1; i < 7; ++i)
        host.device.InsertDayPlan(-1);
    TDayPlansPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperDayPlans");
    p.page.ResetSelection(); // as the window's reset leaves it
    EXPECT_TRUE(p.page.CanAdd()) << "nothing focused";
    ClickCell(tree, PlanRow(tree, 3));
    EXPECT_FALSE(p.page.CanAdd());
    ClickCell(tree, EntryRow(tree, 3, 0));
    CloseInPlaceEditor();
    EXPECT_TRUE(p.page.CanAdd());
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Insert);
    EXPECT_EQ(host.device.DayPlanByIndex(3)->ItemCount(), 2);
    EXPECT_EQ(EntryRow(tree, 3, 1).data().toString(), "01:00");
    EXPECT_EQ(p.page.FocusedEntry(), 1);
    EXPECT_EQ(host.sources.size(), 1u);
}

TEST(CheeperDayPlans, NewPlanAfterTheFocusedOne) {
    TAudibleHost host;
    host.device.ResetDevice(true);
    TDayPlansPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperDayPlans");
    ClickCell(tree, PlanRow(tree, 0));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Insert);
    ASSERT_EQ(host.device.DayPlanCount(), 3);
    EXPECT_EQ(host.device.DayPlanByIndex(1)->Name(), "Новый суточный план");
    EXPECT_EQ(PlanRow(tree, 1, 1).data().toString(), "Новый суточный план (#2)");
    EXPECT_EQ(EntryRow(tree, 1, 0).data().toString(), "00:00");
    EXPECT_TRUE(tree->isExpanded(PlanRow(tree, 1)));
    EXPECT_EQ(p.page.FocusedPlan(), 1);
    EXPECT_EQ(p.page.FocusedEntry(), -1);
    EXPECT_EQ(PlanRow(tree, 2, 1).data().toString(), "Выходные дни (#3)");
}

TEST(CheeperDayPlans, DeleteRules) {
    TAudibleHost host;
    host.device.ResetDevice(true);
    host.device.InsertDayPlan(-1);
    TDayPlansPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperDayPlans");
    EXPECT_FALSE(p.page.CanDelete()) << "nothing focused";
    ClickCell(tree, PlanRow(tree, 0));
    EXPECT_FALSE(p.page.CanDelete()) << "the week plan selects it";
    ClickCell(tree, EntryRow(tree, 2, 0));
    CloseInPlaceEditor();
    EXPECT_FALSE(p.page.CanDelete()) << "the only entry of its plan";
    ClickCell(tree, EntryRow(tree, 1, 2));
    CloseInPlaceEditor();
    ASSERT_TRUE(p.page.CanDelete());
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(host.device.DayPlanByIndex(1)->ItemCount(), 3);
    EXPECT_EQ(EntryRow(tree, 1, 2).data().toString(), "21:30");
    ClickCell(tree, PlanRow(tree, 2));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(host.device.DayPlanCount(), 2);
    EXPECT_EQ(p.page.FocusedPlan(), 1);
}

// At 510 bytes a day-plan entry (3 bytes) and a plan (5) are refused with the warning.
TEST(CheeperDayPlans, MemoryLimit) {
    TAudibleHost host;
    for (int p = 0; p < 4; ++p) {
        TCheeperDayPlan* plan = host.device.AppendDayPlan("План");
        for (int e = 0; e < 40; ++e)
            plan->AppendEntry(uint16_t(e * 30), 50);
    }
    for (int w = 0; w < 3; ++w)
        host.device.CheeperWeekPlan().AppendEntry(uint8_t(w), host.device.DayPlanByIndex(w));
    ASSERT_EQ(host.device.ImageSize(), 510);
    TDayPlansPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperDayPlans");
    ClickCell(tree, EntryRow(tree, 0, 5));
    CloseInPlaceEditor();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Insert);
    EXPECT_EQ(host.warnings, QStringList{MemoryWarning});
    ClickCell(tree, PlanRow(tree, 0));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Insert);
    EXPECT_EQ(host.warnings, QStringList(2, MemoryWarning));
    EXPECT_EQ(host.device.ImageSize(), 510);
    EXPECT_EQ(host.device.DayPlanCount(), 4);
    EXPECT_TRUE(host.sources.empty());
}

// Without a mouse: Enter on a plan edits its name; on an entry the time, or after Right the
// volume.
TEST(CheeperDayPlans, EditorsFromTheKeyboard) {
    TAudibleHost host;
    host.device.ResetDevice(true);
    TDayPlansPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperDayPlans");
    tree->setFocus();
    tree->setCurrentIndex(PlanRow(tree, 0));
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_NE(qobject_cast<QLineEdit*>(InPlaceEditor()), nullptr);
    QTest::keyClick(InPlaceEditor(), Qt::Key_Escape);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(p.page.FocusedEntry(), 0);
    QTest::keyClick(tree, Qt::Key_F2);
    EXPECT_NE(qobject_cast<QTimeEdit*>(InPlaceEditor()), nullptr);
    QTest::keyClick(InPlaceEditor(), Qt::Key_Escape);
    QTest::keyClick(tree, Qt::Key_Right);
    QTest::keyClick(tree, Qt::Key_F2);
    EXPECT_NE(qobject_cast<qxEditD5*>(InPlaceEditor()), nullptr);
    CloseInPlaceEditor();
}

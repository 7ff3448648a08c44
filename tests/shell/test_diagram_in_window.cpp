// The panel "Диаграмма" and the window "Что работает" inside the main window with the
// four-arm example: a time edit on the cycle page redraws the panel, undo brings it back, the
// panel's visibility outlives the program, and the preview moves the phase grid's selection.
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDirIterator>
#include <QDockWidget>
#include <QtTest/QTest>

#include "ShellFixture.h"
#include "pages/common/GridView.h"
#include "pages/common/InPlaceEditors.h"
#include "pages/cycles/CyclesPage.h"
#include "pages/diagram/DiagramEditor.h"
#include "pages/diagram/SignalPlanView.h"
#include "pages/diagram/WhatRunsDialog.h"
#include "pages/phases/PhaseGridEditor.h"
#include "widgets/qxEditD5.h"

using namespace sfk;
using namespace sfk::test;

namespace {

class DiagramInWindowTest : public ShellTest {
protected:
    TMainForm& OpenExample() { return ShowExample(); }
    TMainForm& StartWith(const QStringList& args) {
        TMainForm& f = Start(args);
        f.resize(1280, 800);
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        return f;
    }
    int DiagramLength() const { return form_->Diagram().View()->Plan().Length; }
};

TEST_F(DiagramInWindowTest, PanelFollowsACycleTimeEditAndItsUndo) {
    TMainForm& f = OpenExample();
    EXPECT_FALSE(f.DiagramDock()->isVisible());
    f.Actions().actDiagram->trigger();
    ASSERT_TRUE(f.DiagramDock()->isVisible());
    EXPECT_TRUE(f.Actions().actDiagram->isChecked());
    // The dock opens tall enough for the example's rows.
    QApplication::processEvents();
    EXPECT_GE(f.DiagramDock()->height(), f.Diagram().View()->Layout().Size().height());
    EXPECT_EQ(DiagramLength(), 83);

    f.ShowPage(TPageKind::Cycles, true);
    auto& cycles = dynamic_cast<TCyclesPage&>(f.Editor(TPageKind::Cycles));
    TGridView* g = cycles.Grid();
    // The panel draws the cycle whose row is selected on the cycle page.
    const QModelIndex cell = g->model()->index(2, 1); // the second cycle, phase 1
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
    EXPECT_EQ(f.Diagram().ShownCycle(), 1);
    EXPECT_EQ(DiagramLength(), 95);
    auto* spin = qobject_cast<qxEditD5*>(InPlaceEditor());
    ASSERT_TRUE(spin);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(DiagramLength(), 96) << "redrawn while the spin is still open";
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(DiagramLength(), 97);
    EXPECT_EQ(f.Diagram().CycleChooser()->currentText(), "Вечер (#2) (97 с)");

    f.Actions().actUndo->trigger();
    EXPECT_EQ(DiagramLength(), 95);
    EXPECT_EQ(f.Diagram().ShownCycle(), 1);
    // The minimum durations' row shows them.
    const QModelIndex minRow = g->model()->index(0, 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(minRow).center());
    EXPECT_EQ(f.Diagram().ShownCycle(), MinimumCycle);
    EXPECT_EQ(DiagramLength(), 66);
}

TEST_F(DiagramInWindowTest, PanelVisibilityIsKeptInTheSettings) {
    AddModels();
    StartWith({});
    form_->Actions().actDiagram->trigger();
    Finish();
    EXPECT_EQ(QSettings(SettingsFile(), QSettings::IniFormat).value("ShowDiagram").toString(), "1");
    TMainForm& f = StartWith({});
    EXPECT_TRUE(f.DiagramDock()->isVisible());
    // The dock's own close button is the same choice as the command.
    f.DiagramDock()->close();
    EXPECT_FALSE(f.Actions().actDiagram->isChecked());
    Finish();
    EXPECT_EQ(QSettings(SettingsFile(), QSettings::IniFormat).value("ShowDiagram").toString(), "0");
}

TEST_F(DiagramInWindowTest, PreviewSelectsTheRunningPhaseInThePhaseGrid) {
    TMainForm& f = OpenExample();
    f.Actions().actWhatRuns->trigger();
    TWhatRunsDialog* dialog = f.WhatRuns();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    int64_t now = 0;
    dialog->SetTimeSource([&now] { return now; });
    dialog->SetPlaying(false);
    dialog->MomentEdit()->setDateTime(QDateTime(QDate(2026, 12, 31), QTime(7, 0, 5)));
    auto& phases = dynamic_cast<TPhaseGridEditor&>(f.Editor(TPageKind::Phases));
    const TPhaseList& work = f.Project().PhaseStorage.WorkPhaseList;
    EXPECT_EQ(phases.Selection().Phase, work.ByIndex(1));
    dialog->SetPlaying(true);
    now += 30 * 1000; // 30 s at ×1: second 66, Ф3
    dialog->AdvanceFrame();
    EXPECT_EQ(phases.Selection().Phase, work.ByIndex(2));

    // An undo rebuilds the project's objects: the preview looks everything up again.
    f.ShowPage(TPageKind::Cycles, true);
    work.ByIndex(0)->SetCycleTime(0, 40);
    f.ProjectEdited(nullptr);
    EXPECT_EQ(dialog->View()->Plan().Length, 93);
    f.Actions().actUndo->trigger();
    EXPECT_EQ(dialog->View()->Plan().Length, 83);
    EXPECT_EQ(phases.Selection().Phase, f.Project().PhaseStorage.WorkPhaseList.ByIndex(2));
}

} // namespace

// "Проверка проекта" in the window: the list opens from the tool bar, a finding jumps to its
// page and element, and an export asks first when the check finds errors.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include "ShellFixture.h"
#include "shell/CheckDialog.h"
#include "shell/ExportCheck.h"
#include "shell/PlaceholderPage.h"

using namespace sfk;
using namespace sfk::test;

namespace {

class CheckWindow : public ShellTest {
protected:
    // A transport direction without controller: its lamps have no output, it is open in no
    // phase, and the one work phase opens nothing.
    TMainForm& StartWithFaults() {
        AddModels();
        TMainForm& f = Start();
        f.Project().TrendGroupList.Add(TTrendKind::Transport);
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        return f;
    }

    TCheckDialog& OpenList(TMainForm& f) {
        auto* button = f.findChild<QToolButton*>("btnCheck");
        EXPECT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_NE(f.CheckDialog(), nullptr);
        EXPECT_TRUE(f.CheckDialog()->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.CheckDialog()));
        return *f.CheckDialog();
    }

    static int RowOf(const TCheckDialog& d, const std::string& rule) {
        for (int row = 0; row < d.Model().rowCount(); ++row)
            if (d.Model().Finding(row).Rule == rule)
                return row;
        return -1;
    }

    static const TCheckPlace* Selected(TMainForm& f, TPageKind kind) {
        auto* page = dynamic_cast<TPlaceholderPage*>(&f.Editor(kind));
        return page ? page->LastSelected() : nullptr;
    }
};

} // namespace

TEST_F(CheckWindow, ListShowsTheFindingsOfTheProject) {
    TMainForm& f = StartWithFaults();
    EXPECT_TRUE(f.ContextMenu()->actions().contains(f.Actions().actCheck));
    TCheckDialog& d = OpenList(f);
    EXPECT_EQ(d.windowTitle(), "Проверка проекта");
    const TFindings expected = CheckProject(f.Project());
    ASSERT_EQ(d.Model().rowCount(), int(expected.size()));
    EXPECT_TRUE(d.SummaryText().startsWith(
        QString("Ошибок: %1,").arg(CountOf(expected, TSeverity::Error))));
    const int row = RowOf(d, "lamp-unbound");
    ASSERT_GE(row, 0);
    EXPECT_EQ(d.Model().index(row, TCheckFindingsModel::colSeverity).data().toString(), "ошибка");
    EXPECT_EQ(d.Model().index(row, TCheckFindingsModel::colWhere).data().toString(),
              "направление 1Т");
}

TEST_F(CheckWindow, DoubleClickJumpsToTheDirection) {
    TMainForm& f = StartWithFaults();
    TCheckDialog& d = OpenList(f);
    const int row = RowOf(d, "lamp-unbound");
    ASSERT_GE(row, 0);
    QTableView* view = d.View();
    const QRect cell = view->visualRect(d.Model().index(row, TCheckFindingsModel::colMessage));
    // A double click: press and release, then the second press.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(f.CurrentPageKind(), TPageKind::Trends);
    const TCheckPlace* place = Selected(f, TPageKind::Trends);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(*place, (TCheckPlace{TElementKind::Direction, 0}));
}

TEST_F(CheckWindow, EnterJumpsToThePhaseAndRecheckFollowsTheProject) {
    TMainForm& f = StartWithFaults();
    TCheckDialog& d = OpenList(f);
    const int row = RowOf(d, "phase-empty");
    ASSERT_GE(row, 0);
    d.View()->setFocus();
    d.View()->setCurrentIndex(d.Model().index(row, 0));
    QTest::keyClick(d.View(), Qt::Key_Return);
    EXPECT_EQ(f.CurrentPageKind(), TPageKind::Phases);
    const TCheckPlace* place = Selected(f, TPageKind::Phases);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(*place, (TCheckPlace{TElementKind::Phase, 0, TPhaseListKind::Work}));

    // The direction opens in the phase: after a new check the phase is no longer empty.
    TTrend* t = f.Project().TrendGroupList.ListedByIndex(0);
    f.Project().PhaseStorage.WorkPhaseList.First()->SetTrendOpen(t, true);
    QTest::mouseClick(d.findChild<QPushButton*>("btnRecheck"), Qt::LeftButton);
    EXPECT_EQ(RowOf(d, "phase-empty"), -1);
    EXPECT_EQ(RowOf(d, "direction-never-open"), -1);
    EXPECT_GE(RowOf(d, "lamp-unbound"), 0);
}

TEST_F(CheckWindow, ExportWithAnErrorAsksFirst) {
    TProject p;
    p.NewProject();
    // A new project holds warnings only: no question.
    EXPECT_TRUE(ConfirmExportAfterCheck(p, {}));
    EXPECT_TRUE(shown_.empty());

    p.TrendGroupList.Add(TTrendKind::Transport);
    answers_ = {TMsgAnswer::No, TMsgAnswer::Yes};
    EXPECT_FALSE(ConfirmExportAfterCheck(p, {}));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, TMsgKind::Warning);
    EXPECT_TRUE(shown_[0].text.startsWith("Проверка проекта нашла ошибки ("));
    EXPECT_TRUE(shown_[0].text.contains("\n\rнаправление 1Т: лампа красного («к»)"));
    EXPECT_TRUE(shown_[0].text.endsWith("\n\rВсе равно выполнить экспорт?"));
    EXPECT_TRUE(ConfirmExportAfterCheck(p, {}));
    EXPECT_EQ(shown_.size(), 2u);
}

TEST_F(CheckWindow, AudibleDeviceTooLargeAsksFirst) {
    TCheeperDevice device;
    device.ResetDevice(true);
    EXPECT_TRUE(ConfirmExportAfterCheck(device)); // silent entries are information only
    while (device.ImageSize() <= CheeperMemorySize) {
        TCheeperDayPlan* plan = device.AppendDayPlan("План");
        for (int e = 0; e < MaxCheeperDayPlanItems; ++e)
            plan->AppendEntry(uint16_t(e * 20), 40);
    }
    answers_ = {TMsgAnswer::No};
    EXPECT_FALSE(ConfirmExportAfterCheck(device));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].text.contains("ЗВУ: Размер данных превышает вместимость устройства!"));
}

TEST_F(CheckWindow, AudibleProjectListsItsOwnFindings) {
    TMainForm& f = StartWithFaults();
    f.Actions().actNew->trigger();
    f.ModelMenu()->actions().first()->trigger(); // ЗВУ-1
    f.ModelMenu()->hide();
    ASSERT_TRUE(f.IsCheeper());
    f.CheeperDevice().DayPlanByIndex(0)->Entry(0)->SetVolume(0);
    TCheckDialog& d = OpenList(f);
    ASSERT_EQ(d.Model().rowCount(), int(CheckCheeperDevice(f.CheeperDevice()).size()));
    const int row = RowOf(d, "cheeper-silent");
    ASSERT_GE(row, 0);
    d.View()->setFocus();
    d.View()->setCurrentIndex(d.Model().index(row, 0));
    QTest::keyClick(d.View(), Qt::Key_Enter);
    EXPECT_EQ(f.CurrentPageKind(), TPageKind::CheeperDayPlans);
    const TCheckPlace* place = Selected(f, TPageKind::CheeperDayPlans);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Kind, TElementKind::CheeperDayPlan);
    EXPECT_EQ(place->Entry, 0);
}

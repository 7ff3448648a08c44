// The timing pages at the model's limits (253 cycles, 28 real phases, plans as large as the
// file stores them): filling the cycle, day-, week- and year-plan pages from the model and
// painting them, and one cycle-time edit until the grid is repainted.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "bench/BenchProject.h"
#include "model/CheeperUnit.h"
#include "pages/common/EditorHost.h"
#include "pages/common/GridHeader.h"
#include "pages/common/GridView.h"
#include "pages/common/InPlaceEditors.h"
#include "pages/cycles/CyclesPage.h"
#include "pages/plans/DayPlansPage.h"
#include "pages/plans/WeekPlansPage.h"
#include "pages/plans/YearPlanPage.h"
#include "shell/ShellSettings.h"
#include "widgets/qxEditD5.h"

using namespace sfk;
using namespace sfk::bench;

namespace {

class TBenchHost : public TEditorHost {
public:
    TModelList models;
    TProject project{&models};
    TCheeperDevice cheeper;
    TShellSettings settings;

    TBenchHost() {
        models.Add(MakeModel());
        project.NewProject();
        TShape shape;
        shape.cycles = MaxCycleCount;
        Build(project, *models.Items(0), shape);
        AddPlans(project);
        settings.UseYearPlan = true;
    }
    TProject& Project() override { return project; }
    TCheeperDevice& CheeperDevice() override { return cheeper; }
    const TModelList& Models() const override { return models; }
    const TShellSettings& Settings() const override { return settings; }
    bool IsCheeper() const override { return false; }
    bool LoadingFile() const override { return false; }
    void ProjectEdited(const QObject*) override { project.ProjectModified = true; }
    void UpdateActions() override {}
};

// The pages in a window of the screenshot size.
struct TPages {
    TBenchHost host;
    TCyclesPage cycles{host};
    TDayPlansPage day{host};
    TWeekPlansPage week{host};
    TYearPlanPage year{host};
    std::vector<TPageEditor*> all{&cycles, &day, &week, &year};

    TPages() {
        for (TPageEditor* p : all) {
            p->Page()->resize(1200, 700);
            p->Page()->show();
        }
        QApplication::processEvents();
    }
};

void Paint(QWidget* page) {
    QImage image(page->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    page->render(&painter);
}

// Argument: one page (0 cycles, 1 day, 2 week, 3 year plans) or all four (4).
void BM_FillTimingPages(benchmark::State& state) {
    TPages pages;
    std::vector<TPageEditor*> filled = pages.all;
    if (state.range(0) < 4)
        filled = {pages.all[size_t(state.range(0))]};
    for (auto _ : state) {
        for (TPageEditor* p : filled) {
            p->ResetSelection();
            p->ClearViews();
            p->FillViews();
            p->LayoutTable();
            Paint(p->Page());
        }
    }
    state.counters["cycles"] = pages.host.project.CycleList.Count();
}
BENCHMARK(BM_FillTimingPages)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A spin step on the last phase of the last cycle: the model, the grid's rows and the
// repaint of what is on screen.
void BM_CycleTimeEdit(benchmark::State& state) {
    TPages pages;
    TCyclesPage& page = pages.cycles;
    page.FillViews();
    page.LayoutTable();
    TGridView* grid = page.Grid();
    const int row = grid->model()->rowCount() - 1;
    const int column = grid->model()->columnCount() - 2;
    grid->SelectCell(row, column);
    QMetaObject::invokeMethod(grid, "CellActivated", Q_ARG(int, row), Q_ARG(int, column));
    auto* spin = qobject_cast<qxEditD5*>(InPlaceEditor());
    if (!spin) {
        state.SkipWithError("no spin editor");
        return;
    }
    int value = spin->value();
    for (auto _ : state) {
        value = value == 200 ? 201 : 200;
        spin->setValue(value);
        Paint(grid);
    }
}
BENCHMARK(BM_CycleTimeEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

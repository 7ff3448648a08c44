// The phase pages at the model's limits (255 direction groups, 28 work phases, intermediate
// steps expanded): filling the four grids until drawn (goal 50 ms), and one direction toggled
// by a click until the grid has repainted (goal 16 ms).
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench/BenchProject.h"
#include "pages/phases/PhaseGridEditor.h"
#include "pages/phases/PhaseGridView.h"
#include "pages/phases/SpecPhaseEditor.h"
#include "tests/pages/phases/FakeHost.h"

using namespace sfk;
using namespace sfk::bench;

namespace {

// The four phase pages over a project at the limits, shown at 1280 x 800.
struct TPhasePages {
    test::TFakeHost host;
    std::vector<std::unique_ptr<TPageEditor>> editors;

    TPhasePages() {
        host.models.Add(MakeModel());
        host.project.NewProject();
        TShape shape;
        shape.groups = 253; // and the two call groups
        shape.workPhases = 28;
        shape.specialPhases = 0;
        shape.innerCallPhases = 0;
        shape.cycles = 16;
        Build(host.project, *host.models.Items(0), shape);
        host.ShowDetailsAction()->setChecked(true);
        for (TPageKind kind : {TPageKind::Phases, TPageKind::Call1, TPageKind::Call2})
            editors.push_back(std::make_unique<TPhaseGridEditor>(kind, host));
        editors.push_back(std::make_unique<TSpecPhaseEditor>(TPageKind::SpecPhases, host));
        for (auto& e : editors) {
            e->Page()->resize(1280, 800);
            e->Page()->show();
        }
        QApplication::processEvents();
    }

    // As a project reset fills them, each page then laid out and drawn as when shown.
    void Fill() {
        for (auto& e : editors)
            e->ResetSelection();
        for (auto& e : editors)
            e->FillViews();
        for (auto& e : editors) {
            e->LayoutTable();
            e->Page()->repaint();
        }
    }
};

void BM_FillPhaseGrids(benchmark::State& state) {
    TPhasePages pages;
    for (auto _ : state)
        pages.Fill();
    state.counters["groups"] = pages.host.project.TrendGroupList.Count();
    state.counters["workPhases"] = pages.host.project.PhaseStorage.WorkPhaseList.Count();
}
BENCHMARK(BM_FillPhaseGrids)->Unit(benchmark::kMillisecond);

void BM_ToggleDirection(benchmark::State& state) {
    TPhasePages pages;
    pages.Fill();
    auto& work = static_cast<TPhaseGridEditor&>(*pages.editors[0]);
    TPhaseGridView* grid = work.Grid();
    const QPoint cell = grid->visualRect(grid->model()->index(3, 1)).center();
    for (auto _ : state) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        grid->viewport()->repaint();
    }
}
BENCHMARK(BM_ToggleDirection)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The controllers and directions pages at the model's limits, offscreen: filling both pages
// after a project reset (goal 50 ms), and one time edit through the grid's spin editor until
// the grid has repainted (goal 16 ms, one frame).
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

#include "model/CheeperUnit.h"
#include "model/Project.h"
#include "pages/common/EditorHost.h"
#include "pages/common/GridView.h"
#include "pages/common/InPlaceEditors.h"
#include "pages/controllers/ControllersPage.h"
#include "pages/trends/TrendColumns.h"
#include "pages/trends/TrendsPage.h"
#include "shell/ShellSettings.h"
#include "tests/model/ModelFixtures.h"

namespace {

using namespace sfk;

class BenchHost : public TEditorHost {
public:
    BenchHost() {
        models.Add(test::MakeHeadsModel(32, 1));
        project = std::make_unique<TProject>(&models);
        settings.MultiCascade = true;
    }
    TProject& Project() override { return *project; }
    TCheeperDevice& CheeperDevice() override { return cheeper; }
    const TModelList& Models() const override { return models; }
    const TShellSettings& Settings() const override { return settings; }
    bool IsCheeper() const override { return false; }
    bool LoadingFile() const override { return false; }
    void ProjectEdited(const QObject*) override { project->ProjectModified = true; }
    void UpdateActions() override {}

    TModelList models;
    std::unique_ptr<TProject> project;
    TCheeperDevice cheeper;
    TShellSettings settings;
};

// 9 controllers of 32 outputs and 255 direction groups of every kind the menu offers.
void BuildLimitProject(TProject& p, const TSFKModel& model) {
    static const TTrendKind kinds[] = {TTrendKind::Transport,    TTrendKind::Pedestrian,
                                       TTrendKind::Arrow,        TTrendKind::TramLeft,
                                       TTrendKind::PedestrianGB, TTrendKind::ArrowGB};
    p.PhaseStorage.BeginUpdate();
    for (int c = 0; c < 9; ++c)
        p.ControllerList.Add(model);
    for (int g = 0; g < MaxTrendGroups; ++g)
        for (TTrend* t : *p.TrendGroupList.Add(kinds[g % 6]))
            t->SetTime(TSignalState::GreenBlink, uint8_t(3 + g % 5));
    p.SetOptionBit(poCalcTProm, true);
    p.PhaseStorage.EndUpdate();
}

struct Pages {
    BenchHost host;
    QWidget window;
    std::unique_ptr<TControllersPage> controllers;
    std::unique_ptr<TTrendsPage> trends;

    Pages() {
        BuildLimitProject(*host.project, *host.models.Items(0));
        window.resize(1280, 700);
        controllers = std::make_unique<TControllersPage>(host);
        trends = std::make_unique<TTrendsPage>(host);
        controllers->Page()->setParent(&window);
        trends->Page()->setParent(&window);
        controllers->Page()->resize(1280, 700);
        trends->Page()->resize(1280, 700);
        window.show();
        QApplication::processEvents();
    }
};

void BM_FillBothPages(benchmark::State& state) {
    Pages p;
    for (auto _ : state) {
        for (TPageEditor* e : {static_cast<TPageEditor*>(p.controllers.get()),
                               static_cast<TPageEditor*>(p.trends.get())}) {
            e->ResetSelection();
            e->ClearViews();
            e->ShowProjectSettings();
            e->FillViews();
            e->LayoutTable();
        }
        // Both pages painted once, as a page switch shows them.
        p.controllers->Page()->repaint();
        p.trends->Page()->repaint();
    }
    state.counters["rows"] = p.host.project->TrendGroupList.ListedCount();
}
BENCHMARK(BM_FillBothPages)->Unit(benchmark::kMillisecond);

void BM_TimeEditUntilRepainted(benchmark::State& state) {
    Pages p;
    p.controllers->Page()->hide();
    p.trends->FillViews();
    TGridView* grid = p.trends->Grid();
    const int row = grid->model()->rowCount() / 2;
    const QModelIndex cell = grid->model()->index(row, trendcols::FirstTime);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QWidget* spin = InPlaceEditor();
    if (!spin) {
        state.SkipWithError("no editor");
        return;
    }
    bool up = true;
    for (auto _ : state) {
        QTest::keyClick(spin, up ? Qt::Key_Up : Qt::Key_Down);
        grid->viewport()->repaint();
        up = !up;
    }
    CloseInPlaceEditor();
}
BENCHMARK(BM_TimeEditUntilRepainted)->Unit(benchmark::kMillisecond);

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

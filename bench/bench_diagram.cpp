// The signal plan diagram of a cycle at the model's limits (255 direction groups, 28 real
// phases): the intervals from the model, and the whole picture drawn. Goal: 16 ms a frame.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "BenchProject.h"
#include "diagram/SignalPlanPainter.h"
#include "timing/PlanResolution.h"
#include "timing/SignalPlan.h"

using namespace sfk;

namespace {

struct TLimitProject {
    std::unique_ptr<TSFKModel> model = bench::MakeModel();
    TProject project{nullptr};
    TLimitProject() {
        bench::TShape shape;
        shape.workPhases = 22;
        shape.specialPhases = 0;
        shape.cycles = 1;
        bench::Build(project, *model, shape);
    }
};

TLimitProject& Limits() {
    static TLimitProject p;
    return p;
}

void BM_SignalPlan(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildSignalPlan(Limits().project, 0));
}
BENCHMARK(BM_SignalPlan)->Unit(benchmark::kMillisecond);

// A full-screen window's frame: the rows that show, the header and the axis are painted.
void BM_DrawDiagramFrame(benchmark::State& state) {
    const TSignalPlan plan = BuildSignalPlan(Limits().project, 0);
    const TSignalPlanLayout layout(plan);
    const QRect screen(0, 0, 1920, 1080);
    QImage image(screen.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintSignalPlan(painter, layout, "Цикл", screen);
    }
}
BENCHMARK(BM_DrawDiagramFrame)->Unit(benchmark::kMillisecond);

// The whole picture at once, as exported (no frame-time goal: written once).
void BM_DrawDiagram(benchmark::State& state) {
    const TSignalPlan plan = BuildSignalPlan(Limits().project, 0);
    const TSignalPlanLayout layout(plan);
    QImage image(layout.Size(), QImage::Format_RGB32);
    size_t bars = 0;
    for (const TDirectionRow& row : plan.Rows)
        bars += row.Intervals.size();
    state.counters["bars"] = double(bars);
    state.counters["pixels"] = double(image.width()) * image.height();
    for (auto _ : state) {
        QPainter painter(&image);
        PaintSignalPlan(painter, layout, "Цикл");
    }
}
BENCHMARK(BM_DrawDiagram)->Unit(benchmark::kMillisecond);

// One animation frame of the preview: the position in the cycle for a moment.
void BM_CyclePosition(benchmark::State& state) {
    int64_t second = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CyclePositionAt(Limits().project, 0, second++));
}
BENCHMARK(BM_CyclePosition)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

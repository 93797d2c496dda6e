// How long a full dependency walk of a project takes, from the asset manager's picture of it
// to the last record, for generated projects of 10,000 and 100,000 assets (GeneratedProject.h).
//
// Goal: 100,000 assets in under 5 s, the time growing linearly with the project.

#include "../common/GeneratedProject.h"

#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/jobs/Queue.h>

#include <korvane/KorvaneMetaTypes.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using benchproject::Project;
using benchproject::projectOf;

// A whole walk (picture and reading), or only the picture: the part that runs on the GUI
// thread. Both sizes' cases run one after the other, so each project is made once.
void BM_DependencyWalk(benchmark::State &state)
{
    const Project *project = projectOf(int(state.range(0)));
    if (!project) {
        state.SkipWithError("could not set up the project");
        return;
    }
    const bool picture_only = state.range(1) != 0;
    int records = 0;
    for (auto _ : state) {
        const deps::DependenciesWalker walker(project->assetManager(), {}, deps::DependenciesWalker::Mode::Nodes);
        records = picture_only ? walker.getNumFiles() : walker.runAllAssets([](int, int) { return true; }).size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = records;
}
BENCHMARK(BM_DependencyWalk)
    ->ArgNames({"assets", "picture_only"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    Korvane::registerQtMetaTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tbb::Queue::instance()->shutdown();
    return 0;
}

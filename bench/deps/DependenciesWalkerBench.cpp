// How long a full dependency walk of a project takes, from the asset manager's picture of it
// to the last record, for generated projects of 10,000 and 100,000 assets (the game mix of
// support/GeneratedProject.h).
//
// Goal: 100,000 assets in under 5 s, the time growing linearly with the project.

#include <support/GeneratedProject.h>

#include <editor_core/deps/DependenciesWalker.h>



#include <benchmark/benchmark.h>

namespace {

// A whole walk (picture and reading), or only the picture: the part that runs on the GUI
// thread. Both sizes' cases run one after the other, so each project is made once.
void BM_DependencyWalk(benchmark::State &state)
{
    const bench::GeneratedProject *project = bench::generatedProject(int(state.range(0)));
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

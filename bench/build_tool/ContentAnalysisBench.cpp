// How long the content analysis of a build takes (the used files search from the delete-unused
// examiner's roots, and the scan of the project's sources), against the bare dependency walk it
// starts with, for generated projects of 10,000 and 100,000 assets (the game mix of
// support/GeneratedProject.h, with its quoted sources).
//
// Goal: linear (the 100,000 run within 11x of the 10,000 run), and the whole analysis within
// 1.3x of the bare walk of the same project in the same run.

#include <support/GeneratedProject.h>

#include <build_tool_utils/ContentExaminer.h>
#include <build_tool_utils/ContentFileGuids.h>

#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/jobs/ProgressListener.h>



#include <benchmark/benchmark.h>

#include <memory>

namespace {

class SilentListener : public core::ProgressListener
{
public:
    bool setValue(int, int) override { return true; }
    bool isInterrupted() const override { return false; }
    void setDescription(const QString &) override {}
};

// The bare walk, or the whole analysis; each from the walker's picture on.
void BM_ContentAnalysis(benchmark::State &state)
{
    bench::ProjectShape shape;
    shape.quoted_sources = true;
    const bench::GeneratedProject *project = bench::generatedProject(int(state.range(0)), shape);
    if (!project) {
        state.SkipWithError("could not set up the project");
        return;
    }
    const bool analysis = state.range(1) != 0;
    build::AssetWildcardList wildcards = build::defaultAssetWildcards();
    wildcards.append({QStringLiteral("core/*"), true, true});
    int files = 0;
    for (auto _ : state) {
        auto walker = std::make_unique<deps::DependenciesWalker>(project->assetManager(),
                                                                 Korvane::Vector<Korvane::String>(),
                                                                 deps::DependenciesWalker::Mode::Files);
        if (!analysis) {
            files = walker->runAllAssets([](int, int) { return true; }).size();
        } else {
            build::ContentFileGuids guids(std::move(walker), std::make_shared<build::ContentExaminer>(wildcards));
            SilentListener listener;
            Korvane::Vector<build::ContentFileGuid> used_files;
            guids.run(&listener, used_files);
            files = used_files.size();
        }
        benchmark::DoNotOptimize(files);
    }
    state.counters["files"] = files;
}
BENCHMARK(BM_ContentAnalysis)
    ->ArgNames({"assets", "analysis"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

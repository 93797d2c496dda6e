// How long the build window's "Check List" takes to fill (AssetListWindow::check with the ten
// default wildcards) on generated projects of 10,000 and 100,000 assets, against a baseline pass
// that only takes each asset's data-relative path and sorts them.
//
// Goal: linear (the 100,000 run within 11x of the 10,000 run), and within 3x of the baseline.

#include <support/GeneratedProject.h>

#include <build_tool/models/AssetsListModel.h>
#include <build_tool/ui/AssetListWindow.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>

#include <benchmark/benchmark.h>

#include <QStringList>

#include <algorithm>

namespace {

void BM_CheckList(benchmark::State &state)
{
    const bench::GeneratedProject *project = bench::generatedProject(int(state.range(0)));
    if (!project) {
        state.SkipWithError("could not set up the project");
        return;
    }
    as::AssetManager &assets = project->assetManager();
    const bool check = state.range(1) != 0;
    build::AssetListWindow window(&assets);
    const build::AssetWildcardList wildcards = build::defaultAssetWildcards();
    int rows = 0;
    for (auto _ : state) {
        if (check) {
            window.check(wildcards);
            rows = window.model()->rowCount();
        } else {
            QStringList paths;
            for (const as::Asset &asset : assets.assets())
                paths.append(fs::relDataPath(assets.filePath(asset.getGUID())));
            std::sort(paths.begin(), paths.end());
            rows = paths.size();
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CheckList)
    ->ArgNames({"assets", "check"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

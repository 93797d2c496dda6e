// The cleaner's work after and beside the dependency walk, against the walk itself, side by side
// in one run, on generated projects of 10,000 and 100,000 assets with chains of derived
// materials, unreferenced textures, empty folders, lost runtimes and a source folder naming a
// tenth of the assets:
// - the unused-asset analysis (the dependency graph, the ignore list, the scan of the source
//   folder, the propagation and the query);
// - the empty-folder pass of an unused-assets run;
// - the scan of the runtime folders for lost runtimes.
//
// Goals: each grows linearly (100,000 over 10,000 at most 12); at 100,000 assets the analysis
// takes at most a quarter of the walk's time and holds under 128 MiB of heap at its peak, the
// folder pass and the runtime scan each under a fifth of the walk's time. The program prints
// each figure against its goal after the table.

#include <cleaner/Cleaner.h>
#include <cleaner/DirsDependenciesWalkerWorker.h>
#include <cleaner/PathSuffixTrie.h>
#include <cleaner/runtimes/Runtimes.h>

#include <support/GeneratedProject.h>
#include <support/HeapCounter.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/timers/ScopeTimer.h>

#include <korvane/KorvaneMetaTypes.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr double MiB = 1024.0 * 1024.0;

enum Kind
{
    Walk = 0,
    Analysis = 1,
    Folders = 2,
    LostRuntimes = 3,
};

const char *const KindNames[] = {"walk", "analysis", "folder pass", "runtime scan"};

// A listener that never stops the work.
class QuietListener : public core::ProgressListener
{
public:
    bool setValue(int, int) override { return true; }
    bool isInterrupted() const override { return false; }
    void setDescription(const QString &) override {}
};

// The fastest iteration of each case, and the analysis' peak heap, by project size.
std::map<std::pair<int, int>, double> g_seconds;
std::map<int, double> g_peak_mib;

const bench::GeneratedProject *projectOf(int count)
{
    bench::ProjectShape shape;
    shape.cleaner_extras = true;
    return bench::generatedProject(count, shape);
}

Korvane::Vector<deps::FileDependencies> walk(const bench::GeneratedProject &project)
{
    return deps::DependenciesWalker(project.assetManager(), {}, deps::DependenciesWalker::Mode::Nodes).runAllAssets();
}

double secondsSince(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The walk, or the analysis of one walk's records. Each size's two cases run one after the
// other, so each project is made once.
void BM_UnusedAssets(benchmark::State &state)
{
    const int count = int(state.range(0));
    const Kind kind = Kind(state.range(1));
    const bench::GeneratedProject *project = projectOf(count);
    if (!project) {
        state.SkipWithError("could not set up the project");
        return;
    }
    const Korvane::Vector<deps::FileDependencies> records =
        kind == Analysis || kind == LostRuntimes ? walk(*project) : Korvane::Vector<deps::FileDependencies>();
    double fastest = 1e300;
    double peak = 0;
    size_t result = 0;
    const core::testing::ScopeTimings steps;
    for (auto _ : state) {
        // The folder pass alone: a worker whose walk has no assets, over the folders that the
        // asset manager lists (taken on the GUI thread before the run, so not timed).
        std::unique_ptr<cleaner::DirsDependenciesWalkerWorker> folder_pass;
        if (kind == Folders) {
            folder_pass = std::make_unique<cleaner::DirsDependenciesWalkerWorker>(
                std::make_unique<deps::DependenciesWalkerWorker>(
                    std::make_unique<deps::DependenciesWalker>(project->assetManager(), Korvane::Vector<Korvane::String>(),
                                                               deps::DependenciesWalker::Mode::Nodes),
                    Korvane::Vector<Korvane::KGUID>()),
                project->assetManager().dirs(), Korvane::String());
        }
        const int64_t base = bench::resetHeapPeak();
        const auto start = std::chrono::steady_clock::now();
        if (kind == Walk) {
            result = walk(*project).size();
        } else if (kind == Analysis) {
            const Cleaner cleaner(&project->assetManager(), records);
            result = cleaner.unused_assets({}).size();
        } else if (kind == Folders) {
            QuietListener listener;
            folder_pass->runWork(&listener);
            result = folder_pass->takeFiles().empty_dirs.size();
        } else {
            const cleaner::Runtimes runtimes(records);
            result = runtimes.unreferenced().size();
        }
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        fastest = std::min(fastest, seconds);
        peak = std::max(peak, double(bench::heapPeakSince(base)) / MiB);
        benchmark::DoNotOptimize(result);
    }
    g_seconds[{count, kind}] = fastest;
    static const char *const ResultNames[] = {"records", "unused", "empty_folders", "lost_runtimes"};
    state.counters[ResultNames[kind]] = double(result);
    state.counters["peak_heap_MiB"] = peak;
    if (kind == Analysis) {
        g_peak_mib[count] = peak;
        // Each step's share, per run: what to look at when the whole misses its goal.
        const double runs = double(state.iterations()) * 1e6;
        state.counters["graph_ms"] = double(steps.total("Cleaner::build_graph")) / runs;
        state.counters["ignore_ms"] = double(steps.total("Cleaner::ignore_list")) / runs;
        state.counters["source_ms"] = double(steps.total("Cleaner::source_files")) / runs;
    }
}
BENCHMARK(BM_UnusedAssets)
    ->ArgNames({"assets", "kind"})
    ->Args({10000, Walk})
    ->Args({10000, Analysis})
    ->Args({10000, Folders})
    ->Args({10000, LostRuntimes})
    ->Args({100000, Walk})
    ->Args({100000, Analysis})
    ->Args({100000, Folders})
    ->Args({100000, LostRuntimes})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

// The suffix matcher alone: the paths of a generated project inserted, a tenth of the names
// matched. Counters: nodes made, and bytes of the matcher per inserted path.
void BM_PathSuffixTrie(benchmark::State &state)
{
    const int count = int(state.range(0));
    Korvane::Vector<Korvane::String> paths;
    for (int i = 0; i < count; ++i) {
        static const char *const extensions[] = {".png", ".mat", ".mesh", ".node"};
        paths.append(Korvane::String::format("set_%d/asset_%d%s", i / 500, i, extensions[i % 4]));
    }
    int bytes = 0;
    int slashes = 0;
    for (const Korvane::String &path : paths) {
        bytes += path.size();
        slashes += int(std::count(path.get(), path.get() + path.size(), '/'));
    }
    int nodes = 0;
    int64_t heap = 0;
    for (auto _ : state) {
        const int64_t base = bench::resetHeapPeak();
        int calls = 0;
        {
            PathSuffixTrie trie;
            trie.reserve(bytes, slashes, count);
            for (const Korvane::String &path : paths)
                trie.insert(path, [&calls] { ++calls; });
            for (int i = 0; i < count; i += 10)
                trie.match(Korvane::String(paths[size_t(i)].get() + Korvane::String::dirname(paths[size_t(i)].get()).size()));
            nodes = trie.nodeCount();
            heap = bench::heapPeakSince(base);
        }
        benchmark::DoNotOptimize(calls);
    }
    state.counters["nodes"] = nodes;
    state.counters["bytes_per_path"] = double(heap) / count;
}
BENCHMARK(BM_PathSuffixTrie)->ArgName("paths")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void printAgainstGoals()
{
    const auto seconds = [](int count, Kind kind) {
        const auto it = g_seconds.find({count, kind});
        return it == g_seconds.end() ? 0.0 : it->second;
    };
    if (seconds(100000, Walk) <= 0 || !g_peak_mib.count(100000)) {
        std::printf("Goals not checked: a case did not run.\n");
        std::fflush(stdout);
        return;
    }
    const double share_goals[] = {0, 0.25, 0.2, 0.2};
    for (const Kind kind : {Analysis, Folders, LostRuntimes}) {
        if (seconds(10000, kind) <= 0 || seconds(100000, kind) <= 0)
            continue;
        const double growth = seconds(100000, kind) / seconds(10000, kind);
        const double share = seconds(100000, kind) / seconds(100000, Walk);
        std::printf("%s time 100,000 / 10,000 assets: %.2f (goal at most 12) %s\n", KindNames[kind], growth,
                    growth <= 12 ? "met" : "MISSED");
        std::printf("%s / walk at 100,000 assets: %.3f (goal at most %.2f) %s\n", KindNames[kind], share, share_goals[kind],
                    share <= share_goals[kind] ? "met" : "MISSED");
    }
    const double peak = g_peak_mib[100000];
    std::printf("analysis peak heap at 100,000 assets: %.1f MiB (goal under 128) %s\n", peak, peak < 128 ? "met" : "MISSED");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Korvane::registerQtMetaTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printAgainstGoals();
    tbb::Queue::instance()->shutdown();
    return 0;
}

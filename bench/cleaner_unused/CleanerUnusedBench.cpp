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
#include <cleaner/ignore_list/IgnoreList.h>
#include <cleaner/ignore_list/IgnoreListCommon.h>
#include <cleaner/runtimes/Runtimes.h>

#include <support/GeneratedProject.h>
#include <support/HeapCounter.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/fs/WildcardMatcher.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/timers/ScopeTimer.h>

#include <korvane/KorvaneMetaTypes.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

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

enum IgnoreListKind
{
    DefaultList = 0,
    MixedList = 1,
    EmptyLines = 2,
    WholePaths = 3,
    Wildcards = 4,
};

const char *const IgnoreListNames[] = {"defaults", "10,000 lines", "1 MiB of empty lines", "1 MiB of whole paths",
                                       "1 MiB of \"?\" and two-star patterns"};

// An ignore list of 10,000 lines as a user might keep: 4,000 asset paths (spread over the
// project), 2,000 subfolders with their contents, 1,000 extensions, 1,000 extensions in a
// folder, 1,000 empty lines, 990 repeated lines and ten general patterns ("?", several stars).
QByteArray mixedIgnoreList(const as::AssetManager &assets)
{
    QStringList lines;
    const Korvane::Vector<as::Asset> all = assets.assets();
    const int step = std::max(all.size() / 4000, 1);
    for (int i = 0; i < all.size() && lines.size() < 4000; i += step)
        lines.append(IgnoreList::toIgnorePath(assets.filePath(all[i])));
    for (int i = 0; i < 2000; ++i)
        lines.append(QStringLiteral("/set_%1/sub/*").arg(i));
    for (int i = 0; i < 1000; ++i)
        lines.append(QStringLiteral("*.ext%1").arg(i));
    for (int i = 0; i < 1000; ++i)
        lines.append(QStringLiteral("/set_%1/*.ext%2").arg(i).arg(i));
    for (int i = 0; i < 1000; ++i)
        lines.append(QString());
    for (int i = 0; i < 990; ++i) {
        const QString repeated = lines[i * 5]; // a copy: appending may move the list
        lines.append(repeated);
    }
    for (int i = 0; i < 10; ++i)
        lines.append(QStringLiteral("*/asset_%1?.p*g").arg(i));
    return IgnoreList::toText(lines).toUtf8();
}

// The ignore path that the generated projects give their n-th asset; past the project's end, one
// of an asset that has gone.
QString generatedIgnorePath(int n)
{
    static const char *const extensions[] = {"png", "png", "png", "png", "mat", "mat", "mat", "mat", "mesh", "node"};
    return QStringLiteral("/set_%1/asset_%2.%3").arg(n / 500).arg(n).arg(QLatin1String(extensions[n % 10]));
}

// As many lines as fit in the mebibyte that a read takes, the i-th made by `line(i)`.
QByteArray mebibyteList(const std::function<QString(int)> &line)
{
    QStringList lines;
    int bytes = 0;
    for (int i = 0;; ++i) {
        const QString next = line(i);
        bytes += next.toUtf8().size() + 1;
        if (bytes > IgnoreListCommon::MaxReadSize + 1)
            break;
        lines.append(next);
    }
    return IgnoreList::toText(lines).toUtf8();
}

// The paths of every seventh asset, most of them past the project's end.
QByteArray wholePathsList()
{
    return mebibyteList([](int i) { return generatedIgnorePath(i * 7); });
}

// The same assets in turn as a path with one "?" (moving along it), as "*/asset_<n>*.mat" and
// as "/set_<folder>/*_<n>?*".
QByteArray wildcardsList()
{
    return mebibyteList([](int i) {
        const int n = i * 7;
        switch (i % 3) {
        case 0: {
            QString path = generatedIgnorePath(n);
            path[(i / 3) % path.size()] = QLatin1Char('?');
            return path;
        }
        case 1:
            return QStringLiteral("*/asset_%1*.mat").arg(n);
        default:
            return QStringLiteral("/set_%1/*_%2?*").arg(n / 500).arg(n);
        }
    });
}

// The text of a stored list of the kind.
QByteArray ignoreListText(IgnoreListKind kind, const as::AssetManager &assets)
{
    switch (kind) {
    case MixedList:
        return mixedIgnoreList(assets);
    case EmptyLines:
        return QByteArray(IgnoreListCommon::MaxReadSize, '\n');
    case WholePaths:
        return wholePathsList();
    case Wildcards:
        return wildcardsList();
    default:
        return QByteArray();
    }
}

// The ignore-list step of the analysis (reading the list, matching every asset's path) with a
// stored list, beside the defaults: its time grows with the assets and the lines, not with
// their product. The list is removed again afterwards.
void BM_IgnoreList(benchmark::State &state)
{
    const int count = int(state.range(0));
    const IgnoreListKind kind = IgnoreListKind(state.range(1));
    const bench::GeneratedProject *project = projectOf(count);
    if (!project) {
        state.SkipWithError("could not set up the project");
        return;
    }
    const QString path = project->projectPath() + QStringLiteral("data/") + IgnoreListCommon::FilePath;
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    if (kind != DefaultList) {
        QFile file(path);
        const QByteArray text = ignoreListText(kind, project->assetManager());
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            state.SkipWithError("could not write the ignore list");
            return;
        }
    }
    const Korvane::Vector<deps::FileDependencies> records = walk(*project);
    const core::testing::ScopeTimings steps;
    size_t unused = 0;
    for (auto _ : state) {
        const Cleaner cleaner(&project->assetManager(), records);
        unused = cleaner.unused_assets({}).size();
        benchmark::DoNotOptimize(unused);
    }
    QFile::remove(path);
    state.counters["unused"] = double(unused);
    state.counters["ignore_ms"] = double(steps.total("Cleaner::ignore_list")) / (double(state.iterations()) * 1e6);
    state.SetLabel(IgnoreListNames[kind]);
}
BENCHMARK(BM_IgnoreList)
    ->ArgNames({"assets", "list"})
    ->Args({10000, DefaultList})
    ->Args({10000, MixedList})
    ->Args({10000, EmptyLines})
    ->Args({10000, WholePaths})
    ->Args({10000, Wildcards})
    ->Args({100000, DefaultList})
    ->Args({100000, MixedList})
    ->Args({100000, EmptyLines})
    ->Args({100000, WholePaths})
    ->Args({100000, Wildcards})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The matching alone, over every asset's ignore path and the 10,000-line list: the matcher as
// the analysis uses it, beside every line matched one by one, as it was done before.
void BM_IgnoreListMatching(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool one_by_one = state.range(1) != 0;
    const bench::GeneratedProject *project = projectOf(count);
    if (!project) {
        state.SkipWithError("could not set up the project");
        return;
    }
    const QStringList lines = IgnoreList::fromText(QString::fromUtf8(mixedIgnoreList(project->assetManager())));
    QStringList paths;
    for (const as::Asset &asset : project->assetManager().assets())
        paths.append(IgnoreList::toIgnorePath(project->assetManager().filePath(asset)));
    int matched = 0;
    for (auto _ : state) {
        matched = 0;
        if (one_by_one) {
            std::vector<core::WildcardMatcher> each;
            each.reserve(size_t(lines.size()));
            for (const QString &line : lines)
                each.emplace_back(QStringList{line});
            for (const QString &path : paths)
                matched += std::any_of(each.begin(), each.end(),
                                       [&path](const core::WildcardMatcher &line) { return line.exactMatch(path); });
        } else {
            const core::WildcardMatcher matcher(lines);
            for (const QString &path : paths)
                matched += matcher.exactMatch(path);
        }
    }
    state.counters["matched"] = matched;
    state.SetLabel(one_by_one ? "each line alone" : "indexed");
}
BENCHMARK(BM_IgnoreListMatching)
    ->ArgNames({"assets", "one_by_one"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

enum CostlyListKind
{
    CostlyIndexed = 0,
    CostlyOneByOne = 1,
    OpenEndIndexed = 2,
    OpenEndOneByOne = 3,
    WholePathsIndexed = 4,
};

const char *const CostlyListNames[] = {"indexed", "each line alone", "\"c?\" ends, indexed", "\"c?\" ends, each line alone",
                                       "whole paths, indexed"};

enum CostlyPathKind
{
    OtherEnds = 0,
    EndInC = 1,
};

const char *const CostlyPathNames[] = {"paths not ending in c", "paths ending in c, no b"};

// 32,767 lines "*<a mix of ? and a, 15 long>*b*<end>" (every mix but the one of question marks
// alone): each "a" of a path begins every mix again, where a line checked alone fails at once
// at its anchored end or finds its mix at the leftmost fit.
QStringList costlyList(const QString &end)
{
    QStringList lines;
    for (int mix = 1; mix < 1 << 15; ++mix) {
        QString line = QStringLiteral("*");
        for (int bit = 0; bit < 15; ++bit)
            line += QLatin1Char(mix & 1 << bit ? 'a' : '?');
        lines.append(line + QStringLiteral("*b*") + end);
    }
    return lines;
}

// The lines of the kind: the costly list ending in "c" or in "c?" (whose end holds no fixed
// characters), or as many whole paths as long as its lines.
QStringList costlyListOf(CostlyListKind kind)
{
    if (kind == OpenEndIndexed || kind == OpenEndOneByOne)
        return costlyList(QStringLiteral("c?"));
    if (kind != WholePathsIndexed)
        return costlyList(QStringLiteral("c"));
    QStringList lines;
    for (int i = 0; i < (1 << 15) - 1; ++i)
        lines.append(QStringLiteral("/set_%1/asset_%2").arg(i % 100, 2, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0')));
    return lines;
}

// 1,000 paths of 64 characters, three in four an "a": either ending in anything but "c", or
// ending in "c" with no "b" (every line's last piece fits, its middle does not).
QStringList costlyPaths(CostlyPathKind kind)
{
    std::mt19937 random(91);
    const char others[] = {'b', 'c', 'x', '/'};
    QStringList paths;
    for (int n = 0; n < 1000; ++n) {
        QString path = QStringLiteral("/");
        while (path.size() < 63) {
            const char c = random() % 4 != 0 ? 'a' : others[random() % 4];
            path += QLatin1Char(kind == EndInC && c == 'b' ? 'x' : c);
        }
        path += QLatin1Char(kind == EndInC ? 'c' : 'a');
        paths.append(path);
    }
    return paths;
}

// The paths that a line matches: through a matcher built from the lines (its building
// included), or with each line checked alone.
int matchedPaths(const QStringList &lines, const QStringList &paths, bool one_by_one)
{
    int matched = 0;
    if (one_by_one) {
        for (const QString &path : paths)
            matched += std::any_of(lines.cbegin(), lines.cend(),
                                   [&path](const QString &line) { return core::WildcardMatcher::matches(line, path); });
        return matched;
    }
    const core::WildcardMatcher matcher(lines);
    for (const QString &path : paths)
        matched += matcher.exactMatch(path);
    return matched;
}

// The costly lists indexed and each of their lines alone, and a list of as many whole paths of
// the same length indexed, over the same 1,000 paths. The time is for all of them, building the
// matcher included; matched counts the paths that a line matches.
void BM_CostlyIgnoreList(benchmark::State &state)
{
    const CostlyListKind kind = CostlyListKind(state.range(0));
    const CostlyPathKind path_kind = CostlyPathKind(state.range(1));
    const QStringList lines = costlyListOf(kind);
    const QStringList paths = costlyPaths(path_kind);
    int matched = 0;
    for (auto _ : state)
        matched = matchedPaths(lines, paths, kind == CostlyOneByOne || kind == OpenEndOneByOne);
    state.counters["matched"] = matched;
    state.SetLabel(std::string(CostlyListNames[kind]) + ", " + CostlyPathNames[path_kind]);
}
BENCHMARK(BM_CostlyIgnoreList)
    ->ArgNames({"list", "paths"})
    ->ArgsProduct({{CostlyIndexed, CostlyOneByOne, OpenEndIndexed, OpenEndOneByOne, WholePathsIndexed}, {OtherEnds, EndInC}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// 300 one-star lines "a<k times>*ba<500 times>" against 1,000 paths of 1,000 "a": every prefix
// begins each path and every suffix, read from the path's end, fits but for its first
// character, where each line alone fails at once.
void BM_CostlyOneStarList(benchmark::State &state)
{
    const bool one_by_one = state.range(0) != 0;
    const QString run(500, QLatin1Char('a'));
    QStringList lines;
    for (int k = 1; k <= 300; ++k)
        lines.append(QString(k, QLatin1Char('a')) + QStringLiteral("*b") + run);
    const QString path_of_a = run + run;
    const QStringList paths = QVector<QString>(1000, path_of_a).toList();
    int matched = 0;
    for (auto _ : state)
        matched = matchedPaths(lines, paths, one_by_one);
    state.counters["matched"] = matched;
    state.SetLabel(one_by_one ? "each line alone" : "indexed");
}
BENCHMARK(BM_CostlyOneStarList)->ArgName("one_by_one")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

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

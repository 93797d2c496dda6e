/*
 * Generates four packages of 64-byte assets with fixed-seed dependency lists, starts an engine and
 * an asset manager over a temporary project, and times building ImportPackageWindow over each
 * package. writePackage writes each file through pkg::Package. open() loads a package and builds
 * the window three times. BM_OpenImportWindow turns the four results into counters. All packages
 * must be written and the engine up before any opening, or the benchmark is skipped.
 */
#include <packages/Package.h>
#include <packages/ui/ImportPackageWindow.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/EngineFileSystem.h>

#include <korvane/testing/EngineScope.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

// Opening the import window (the tree, the conflict checks, the dependency relations, the first
// walk) over generated packages, side by side in one run: 1,000, 10,000 and 100,000 assets each
// using three others at random, and 10,000 assets in one chain (each using the next). Counters:
// the best time of a few openings and the heap the open window holds, per package, and the
// ratios of each random package to the one ten times smaller (goal: within 12 for 10x the
// assets).

namespace {

using Clock = std::chrono::steady_clock;

// Builds 40 hex digits: two from prefix, then 38 from n. For example, prefix 0xa0 and n 5 give
// "a0", 37 zeros and "5", so each (prefix, n) pair gives its own GUID text.
Korvane::KGUID numbered(unsigned prefix, unsigned n)
{
    char text[41];
    std::snprintf(text, sizeof(text), "%02x%038x", prefix, n);
    return Korvane::KGUID::fromString(text);
}

// `chain`: asset i uses asset i + 1; otherwise three assets at random.
QString writePackage(const QString &folder, int count, bool chain)
{
    const QString path = QStringLiteral("%1/%2_%3.zpackage").arg(folder).arg(count).arg(chain ? "chain" : "random");
    // The fixed seed gives every run the same dependency lists, so timings compare across runs.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pick(0, count - 1);
    const pkg::Bytes content(64, 'x');
    pkg::Package package;
    if (!package.create(path))
        return QString();
    for (int i = 0; i < count; ++i) {
        Korvane::Vector<Korvane::KGUID> used;
        if (chain) {
            if (i + 1 < count)
                used.append(numbered(0xa0, unsigned(i + 1)));
        } else {
            // Nothing removes repeated picks or a pick of the asset itself.
            for (int k = 0; k < 3; ++k)
                used.append(numbered(0xa0, unsigned(pick(random))));
        }
        // Spreads assets over 37 dir and 11 sub folders; asset 40, for example, goes to
        // /data/dir3/sub7/asset40.mat.
        const QString asset = QStringLiteral("/data/dir%1/sub%2/asset%3.mat").arg(i % 37).arg(i % 11).arg(i);
        // Asset i takes the 0xa0 GUID that other assets' used lists name, plus a second GUID with
        // prefix 0xb0; the same 64 bytes serve as both contents.
        if (!package.writeAssetAndMeta(asset, numbered(0xa0, unsigned(i)), numbered(0xb0, unsigned(i)),
                                       Korvane::KGUID(), {}, used, content, content))
            return QString();
    }
    return package.close() ? path : QString();
}

struct Opening
{
    // Starts huge so that the first round's std::min takes the measured time; a package that fails
    // to load comes back with this value and zero heap.
    double seconds = 1e30;
    double heap_bytes = 0;
};

Opening open(as::AssetManager *manager, const QString &path)
{
    pkg::Package package;
    Opening result;
    if (!package.load(path))
        return result;
    // Each window is destroyed at the end of its round, so every round starts from the same heap;
    // heap_bytes keeps the last round's value.
    for (int round = 0; round < 3; ++round) {
        // mallinfo2 is glibc's; uordblks counts the bytes allocated and in use, so the difference
        // is what the open window holds.
        const size_t heap_before = mallinfo2().uordblks;
        const auto start = Clock::now();
        auto window = std::make_unique<pkg::ImportPackageWindow>(manager, nullptr, &package, "bench", nullptr);
        result.seconds = std::min(result.seconds, std::chrono::duration<double>(Clock::now() - start).count());
        result.heap_bytes = double(mallinfo2().uordblks - heap_before);
    }
    return result;
}

void BM_OpenImportWindow(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString project = folder.path() + "/project/";
    QDir().mkpath(project + "data");
    Korvane::testing::EngineScope engine(project);
    engine::EngineFileSystem file_system;
    // Declared after engine and file_system, so it is destroyed first, through
    // destroyAssetManager, while both still exist.
    std::unique_ptr<as::AssetManager, void (*)(as::AssetManager *)> manager(
        as::createAssetManager(&file_system, nullptr), as::destroyAssetManager);
    const QString small = writePackage(folder.path(), 1000, false);
    const QString large = writePackage(folder.path(), 10000, false);
    const QString chain = writePackage(folder.path(), 10000, true);
    const QString huge = writePackage(folder.path(), 100000, false);
    if (!engine.engine() || small.isEmpty() || large.isEmpty() || chain.isEmpty() || huge.isEmpty()) {
        state.SkipWithError("the engine or a package did not come up");
        return;
    }
    Opening s, l, c, h;
    for (auto _ : state) {
        s = open(manager.get(), small);
        l = open(manager.get(), large);
        c = open(manager.get(), chain);
        h = open(manager.get(), huge);
    }
    state.counters["random_1e3_ms"] = 1e3 * s.seconds;
    state.counters["random_1e4_ms"] = 1e3 * l.seconds;
    state.counters["random_1e5_ms"] = 1e3 * h.seconds;
    state.counters["chain_1e4_ms"] = 1e3 * c.seconds;
    state.counters["random_1e3_MiB"] = s.heap_bytes / (1 << 20);
    state.counters["random_1e4_MiB"] = l.heap_bytes / (1 << 20);
    state.counters["random_1e5_MiB"] = h.heap_bytes / (1 << 20);
    state.counters["chain_1e4_MiB"] = c.heap_bytes / (1 << 20);
    // For example, 8 ms for 1,000 assets and 80 ms for 10,000 give 10, inside the goal of 12.
    state.counters["time_ratio"] = l.seconds / s.seconds;
    state.counters["heap_ratio"] = l.heap_bytes / s.heap_bytes;
    state.counters["time_ratio_1e5"] = h.seconds / l.seconds;
    state.counters["heap_ratio_1e5"] = h.heap_bytes / l.heap_bytes;
}
BENCHMARK(BM_OpenImportWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication exists, so Qt uses the offscreen platform and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

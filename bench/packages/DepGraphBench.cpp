#include <packages/DepGraph.h>
#include <packages/UserSelection.h>

#include <editor_core/deps/FileDependencies.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

// The export selection's dependency closure over generated records: one file record per asset,
// each using four others at random.
//   Addition: setFiles with 1,000 seeds against adding one more asset afterwards, in the same
//   run. Counters setFiles_ms, add_us and add_pct (the addition as a share of setFiles; goal
//   under 1 %).
//   Index: setFiles without a selection (the index and its edge lists) at 1e4 and 1e5 records.
//   Counters index_1e4_ms, index_1e5_ms and ratio (goal within 12).

namespace {

using Clock = std::chrono::steady_clock;
using Records = Korvane::Vector<deps::FileDependencies>;

constexpr int FanOut = 4;
constexpr int Seeds = 1000;

Korvane::KGUID numbered(unsigned prefix, unsigned n)
{
    char text[41];
    std::snprintf(text, sizeof(text), "%02x%038x", prefix, n);
    return Korvane::KGUID::fromString(text);
}

Korvane::KGUID assetGuid(int i) { return numbered(0xa0, unsigned(i)); }
Korvane::KGUID fileGuid(int i) { return numbered(0xb0, unsigned(i)); }

Records makeRecords(int count)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, count - 1);
    Records records;
    records.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        deps::FileDependencies record(assetGuid(i), fileGuid(i), fileGuid(i), deps::FileDependencies::File);
        for (int k = 0; k < FanOut; ++k)
            record.addUsed(fileGuid(pick(random)));
        records.append(std::move(record));
    }
    return records;
}

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_AdditionAgainstSetFiles(benchmark::State &state)
{
    const int count = int(state.range(0));
    const Records records = makeRecords(count);
    double set_files = 0, addition = 0;
    int rounds = 0;
    for (auto _ : state) {
        pkg::UserSelection selection;
        pkg::DepGraph graph(&selection, nullptr);
        Korvane::Vector<Korvane::KGUID> seeds;
        for (int i = 0; i < Seeds; ++i)
            seeds.append(assetGuid(i * (count / Seeds)));
        selection.addAssets(seeds);

        auto start = Clock::now();
        graph.setFiles(&records);
        set_files += since(start);

        start = Clock::now();
        selection.addAssets({assetGuid(count - 1 - rounds)});
        addition += since(start);
        benchmark::DoNotOptimize(graph.dependencies().size());
        ++rounds;
    }
    state.counters["setFiles_ms"] = 1e3 * set_files / rounds;
    state.counters["add_us"] = 1e6 * addition / rounds;
    state.counters["add_pct"] = 100.0 * addition / set_files;
}
BENCHMARK(BM_AdditionAgainstSetFiles)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

double indexSeconds(const Records &records, int rounds)
{
    pkg::UserSelection selection;
    pkg::DepGraph graph(&selection, nullptr);
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        graph.setFiles(&records);
        best = std::min(best, since(start));
    }
    return best;
}

void BM_IndexScaling(benchmark::State &state)
{
    const Records small = makeRecords(10000);
    const Records large = makeRecords(100000);
    double small_s = 0, large_s = 0;
    for (auto _ : state) {
        small_s = indexSeconds(small, 5);
        large_s = indexSeconds(large, 5);
    }
    state.counters["index_1e4_ms"] = 1e3 * small_s;
    state.counters["index_1e5_ms"] = 1e3 * large_s;
    state.counters["ratio"] = large_s / small_s;
}
BENCHMARK(BM_IndexScaling)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

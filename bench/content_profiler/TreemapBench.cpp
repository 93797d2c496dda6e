// The surface treemap laid out over the generated rows (a new item vector, then grouping,
// rectangles, selection index and icons) under each grouping, and the partition alone, beside a
// plain pass over the same rows that copies them and reads every weight.

#include "GeneratedScene.h"

#include <content_profiler/surface/model/ItemCreator.h>
#include <content_profiler/surface/model/TreemapGroupings.h>

#include <core_base/widgets/TreemapScene.h>

#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/widgets/TreemapPartition.h>

#include <korvane/KorvaneEngine.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

using prof::SurfaceItem;

double polygons(const SurfaceItem &item)
{
    return double(item.polygons);
}

// The "From World" rows of the generated world of that many surfaces, collected once.
const Korvane::Vector<SurfaceItem> *rowsOf(int surfaces)
{
    static std::map<int, Korvane::Vector<SurfaceItem>> rows;
    const auto known = rows.find(surfaces);
    if (known != rows.end())
        return &known->second;
    GeneratedScene *scene = GeneratedScene::of(surfaces);
    if (!scene)
        return nullptr;
    prof::ItemCreator creator(nullptr);
    creator.setMode(prof::Mode::World);
    creator.collect();
    return &(rows[surfaces] = creator.takeItems());
}

std::unique_ptr<prof::SurfaceGroupAlgo> grouping(int kind)
{
    switch (kind) {
    case 1:
        return prof::createGroupBySurface();
    case 2:
        return prof::createGroupByPrefix();
    default:
        return std::make_unique<widgets::GroupByDefault<SurfaceItem>>();
    }
}

void BM_TreemapLayout(benchmark::State &state)
{
    const Korvane::Vector<SurfaceItem> *rows = rowsOf(int(state.range(0)));
    if (!rows) {
        state.SkipWithError("could not generate and load the world");
        return;
    }
    ThumbnailProvider provider;
    widgets::TreemapScene<SurfaceItem> scene(&provider);
    scene.setGroupAlgo(grouping(int(state.range(1))));
    scene.setWeightFunction(polygons);
    for (auto _ : state) {
        scene.setItems(*rows);
        // The graphics scene polishes new items from the event loop, as the editor's would.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(scene.rects().size());
    }
    state.counters["rows"] = double(rows->size());
    state.counters["groups"] = double(scene.layout().groups.empty() ? 0 : *std::max_element(scene.layout().groups.begin(), scene.layout().groups.end()) + 1);
}

void BM_TreemapPartition(benchmark::State &state)
{
    const Korvane::Vector<SurfaceItem> *rows = rowsOf(int(state.range(0)));
    if (!rows) {
        state.SkipWithError("could not generate and load the world");
        return;
    }
    Korvane::Vector<double> weights;
    weights.reserve(rows->size());
    for (const SurfaceItem &row : *rows)
        weights.append(polygons(row));
    const auto algo = widgets::createSquarifyStripAlgo();
    for (auto _ : state)
        benchmark::DoNotOptimize(algo->partition(weights, QRectF(0, 0, 1, 1)).size());
}

void BM_TreemapPlainPass(benchmark::State &state)
{
    const Korvane::Vector<SurfaceItem> *rows = rowsOf(int(state.range(0)));
    if (!rows) {
        state.SkipWithError("could not generate and load the world");
        return;
    }
    for (auto _ : state) {
        const Korvane::Vector<SurfaceItem> copy = *rows;
        double sum = 0.0;
        for (const SurfaceItem &row : copy)
            sum += polygons(row);
        benchmark::DoNotOptimize(sum);
    }
}

// Second argument: 0 "Default", 1 "Surface", 2 "Prefix".
BENCHMARK(BM_TreemapLayout)->Args({10000, 0})->Args({10000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreemapPartition)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreemapPlainPass)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreemapLayout)->Args({100000, 0})->Args({100000, 1})->Args({100000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreemapPartition)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreemapPlainPass)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

// One collection of the surface rows over a generated world, in both modes, beside a plain pass
// over the same flattened node list that copies each surface's name and triangle count into a
// small record: what the rows cost on top of visiting the surfaces at all.

#include "GeneratedScene.h"

#include <content_profiler/surface/model/ItemCreator.h>

#include <editor_core/nodes/FlattenHierarchy.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneWorld.h>

#include <QString>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Korvane::Node;
using Korvane::Ptr;

struct PlainRecord
{
    QString name;
    int triangles;
};

void BM_Collect(benchmark::State &state)
{
    GeneratedScene *scene = GeneratedScene::of(int(state.range(0)));
    if (!scene) {
        state.SkipWithError("could not generate and load the world");
        return;
    }
    // A frame that drew everything, so "From Viewport" lists every surface too.
    scene->engine()->iterate();
    // Mesh names come from the file names: no asset manager runs here.
    prof::ItemCreator creator(nullptr);
    creator.setMode(state.range(1) == 1 ? prof::Mode::Viewport : prof::Mode::World);
    for (auto _ : state) {
        creator.collect();
        benchmark::DoNotOptimize(creator.items().size());
    }
    state.counters["rows"] = double(creator.items().size());
}

void BM_PlainRecordPass(benchmark::State &state)
{
    if (!GeneratedScene::of(int(state.range(0)))) {
        state.SkipWithError("could not generate and load the world");
        return;
    }
    Korvane::Vector<Ptr<Node>> roots;
    Korvane::World::getRootNodes(roots);
    const Korvane::Vector<Ptr<Node>> nodes =
        core::utils::getFlattenHierarchy(roots, core::utils::VisitNodesMode::WithReferences);
    std::vector<PlainRecord> records;
    for (auto _ : state) {
        records.clear();
        for (const Ptr<Node> &node : nodes) {
            if (!node->isObject())
                continue;
            const auto *object = static_cast<const Korvane::Object *>(node.get());
            for (int i = 0; i < object->getNumSurfaces(); ++i)
                records.push_back({QString::fromUtf8(object->getSurfaceName(i)), object->getNumTriangles(i)});
        }
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["rows"] = double(records.size());
}

// Both sizes side by side; mode 1 "From Viewport", 2 "From World".
BENCHMARK(BM_Collect)->Args({10000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRecordPass)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Collect)->Args({100000, 1})->Args({100000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRecordPass)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

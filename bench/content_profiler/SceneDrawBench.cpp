// The visibility step of one engine frame over a generated world, beside a plain loop that only
// reads each surface's bounds through its node, in the flattened node order: what the drawing
// rule costs on top of visiting the surfaces at all.

#include "GeneratedScene.h"

#include <korvane/KorvaneDecal.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneWorld.h>

#include <benchmark/benchmark.h>

namespace {

using Korvane::Node;
using Korvane::Ptr;

void BM_DrawStep(benchmark::State &state)
{
    GeneratedScene *scene = GeneratedScene::of(int(state.range(0)));
    if (!scene) {
        state.SkipWithError("could not generate and load the world");
        return;
    }
    for (auto _ : state)
        scene->engine()->iterate();
    state.counters["surfaces"] = double(state.range(0));
}

void BM_PlainBoundsLoop(benchmark::State &state)
{
    if (!GeneratedScene::of(int(state.range(0)))) {
        state.SkipWithError("could not generate and load the world");
        return;
    }
    Korvane::Vector<Ptr<Node>> nodes;
    Korvane::World::getNodes(nodes);
    for (auto _ : state) {
        double sum = 0.0;
        for (const Ptr<Node> &node : nodes) {
            if (node->isObject()) {
                const auto *object = static_cast<const Korvane::Object *>(node.get());
                for (int i = 0; i < object->getNumSurfaces(); ++i)
                    sum += object->getBoundBox(i).max.y;
            } else if (node->isDecal()) {
                sum += node->getBoundBox().max.y;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["surfaces"] = double(state.range(0));
}

// Both sizes run side by side: one world is generated and loaded at a time.
BENCHMARK(BM_DrawStep)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBoundsLoop)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawStep)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBoundsLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

// The visibility step of one engine frame over a generated world, beside a plain loop that only
// reads each surface's bounds through its node, in the flattened node order: what the drawing
// rule costs on top of visiting the surfaces at all.

#include "WorldGenerator.h"

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneDecal.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/EngineScope.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Korvane::Node;
using Korvane::Ptr;

// The engine on one generated world at a time, the world loaded and a camera that sees it all.
class Scene
{
public:
    static Scene *of(int surfaces)
    {
        std::unique_ptr<Scene> &scene = current();
        if (!scene || scene->surfaces_ != surfaces) {
            scene.reset();
            scene.reset(new Scene(surfaces));
        }
        return scene->valid_ ? scene.get() : nullptr;
    }

    // Stops the engine while the application still runs.
    static void release() { current().reset(); }

    ~Scene()
    {
        Korvane::World::closeWorld();
        engine_.reset();
    }

    Korvane::Engine *engine() const { return engine_->engine(); }

private:
    static std::unique_ptr<Scene> &current()
    {
        static std::unique_ptr<Scene> scene;
        return scene;
    }

    explicit Scene(int surfaces)
        : surfaces_(surfaces)
    {
        if (!folder_.isValid() || !generateProfilerWorld(folder_.path(), surfaces).ok)
            return;
        engine_ = std::make_unique<Korvane::testing::EngineScope>(
            folder_.path(), QStringList{QStringLiteral("-video_app"), QStringLiteral("software")});
        if (!engine_->engine() || !Korvane::World::loadWorld("levels/generated.world"))
            return;
        // High above the middle of the world, looking straight down: every node is in view.
        Ptr<Korvane::Camera> camera = Korvane::Camera::create();
        Korvane::Math::dmat4 view;
        view.set(1, 1, 0.0);
        view.set(1, 2, -1.0);
        view.set(2, 1, 1.0);
        view.set(2, 2, 0.0);
        camera->setModelview(view * Korvane::Math::translate({-240.0, -2000.0, -230.0}));
        camera->setPerspective(90.0f, 1.0f, 1.0f, 10000.0f);
        Korvane::Render::setEditorCamera(camera);
        valid_ = true;
    }

    int surfaces_;
    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
    bool valid_ = false;
};

void BM_DrawStep(benchmark::State &state)
{
    Scene *scene = Scene::of(int(state.range(0)));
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
    if (!Scene::of(int(state.range(0)))) {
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

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Scene::release();
    benchmark::Shutdown();
    return 0;
}

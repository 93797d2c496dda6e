/*
 * Keeps one GeneratedScene in a function-local static: of() reuses it while the surface count
 * stays the same and rebuilds it otherwise. The constructor writes the world into its temporary
 * folder, starts the engine there, loads the world and sets the camera, and marks itself valid
 * only when every step succeeded.
 */
#include "GeneratedScene.h"

#include "WorldGenerator.h"

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWorld.h>

GeneratedScene *GeneratedScene::of(int surfaces)
{
    std::unique_ptr<GeneratedScene> &scene = current();
    if (!scene || scene->surfaces_ != surfaces) {
        // Resetting first closes the old world and stops its engine before the new scene starts
        // another.
        scene.reset();
        scene.reset(new GeneratedScene(surfaces));
    }
    // A failed scene stays cached, so asking again for the same count returns null without
    // retrying.
    return scene->valid_ ? scene.get() : nullptr;
}

void GeneratedScene::release()
{
    current().reset();
}

std::unique_ptr<GeneratedScene> &GeneratedScene::current()
{
    static std::unique_ptr<GeneratedScene> scene;
    return scene;
}

GeneratedScene::GeneratedScene(int surfaces)
    : surfaces_(surfaces)
{
    if (!folder_.isValid() || !generateProfilerWorld(folder_.path(), surfaces).ok)
        return;
    engine_ = std::make_unique<Korvane::testing::EngineScope>(
        folder_.path(), QStringList{QStringLiteral("-video_app"), QStringLiteral("software")});
    if (!engine_->engine() || !Korvane::World::loadWorld("levels/generated.world"))
        return;
    // High above the middle of the world, looking straight down (camera -Z along world -Y).
    Korvane::Math::dmat4 view;
    view.set(1, 1, 0.0);
    view.set(1, 2, -1.0);
    view.set(2, 1, 1.0);
    view.set(2, 2, 0.0);
    Korvane::Ptr<Korvane::Camera> camera = Korvane::Camera::create();
    // The translation puts the camera at world (240, 2000, 230), above the middle of the grid of
    // groups that are 12 apart in 40 columns.
    camera->setModelview(view * Korvane::Math::translate({-240.0, -2000.0, -230.0}));
    camera->setPerspective(90.0f, 1.0f, 1.0f, 10000.0f);
    Korvane::Render::setEditorCamera(camera);
    valid_ = true;
}

GeneratedScene::~GeneratedScene()
{
    Korvane::Render::setEditorCamera(Korvane::Ptr<Korvane::Camera>());
    Korvane::World::closeWorld();
    engine_.reset();
}

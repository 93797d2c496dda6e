#pragma once

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneViewport.h>
#include <korvane/testing/EngineScope.h>
#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The engine on a copy of tests/data/render, drawing with the software renderer, and what the
// render tests build on: the tower fixture (a 1 x 1 x 5 box standing on z = 0, its +Y face
// blue, a red marker box on its +X side near the top) and cameras looking at it.
class RenderFixture : public ::testing::Test
{
protected:
    static constexpr float FaceColor[3] = {0.2f, 0.4f, 0.8f};

    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(testsupport::copyFolder(testsupport::dataPath(QStringLiteral("render")), folder_.path()));
        engine_ = std::make_unique<Korvane::testing::EngineScope>(
            folder_.path(), QStringList{QStringLiteral("-video_app"), QStringLiteral("software")});
        ASSERT_NE(engine_->engine(), nullptr);
    }

    void TearDown() override { engine_.reset(); }

    static Korvane::Ptr<Korvane::ObjectMeshStatic> tower()
    {
        return Korvane::ObjectMeshStatic::create("meshes/tower.mesh");
    }

    // A camera placed as the first impostor view is: on the +Y side of `center` at `distance`,
    // right = -X, up = +Z, with an orthographic projection of half-size `half`.
    static Korvane::Ptr<Korvane::Camera> orthoFromPlusY(const Korvane::Math::dvec3 &center, double distance,
                                                        float half)
    {
        Korvane::Math::dmat4 world;
        world.setColumn3(0, {-1.0, 0.0, 0.0});
        world.setColumn3(1, {0.0, 0.0, 1.0});
        world.setColumn3(2, {0.0, 1.0, 0.0});
        world.setTranslate(center + Korvane::Math::dvec3{0.0, distance, 0.0});
        Korvane::Ptr<Korvane::Camera> camera = Korvane::Camera::create();
        camera->setModelview(Korvane::Math::inverse(world));
        camera->setProjection(Korvane::Math::ortho(-half, half, -half, half, 0.01f, float(distance) * 2.0f));
        return camera;
    }

    // The tower seen from +Y, 3.2 units each way of its middle: 10 pixels a unit at 64 x 64.
    static Korvane::Ptr<Korvane::Camera> towerView() { return orthoFromPlusY({0.0, 0.0, 2.5}, 10.0, 3.2f); }

    static Korvane::Ptr<Korvane::Texture> texture(int width, int height, int format = 3)
    {
        Korvane::Ptr<Korvane::Texture> t = Korvane::Texture::create();
        t->create2D(width, height, format);
        return t;
    }

private:
    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
};

#include "RenderFixture.h"

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneViewport.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/MemoryPolicy.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using Korvane::Camera;
using Korvane::Image;
using Korvane::LightWorld;
using Korvane::Material;
using Korvane::Materials;
using Korvane::Node;
using Korvane::ObjectMeshStatic;
using Korvane::Ptr;
using Korvane::Render;
using Korvane::Renderer;
using Korvane::RenderTarget;
using Korvane::Texture;
using Korvane::Vector;
using Korvane::Viewport;
using Korvane::World;
namespace Math = Korvane::Math;

namespace {

// The extent of the pixels a test picks, in image rows (row 0 is the bottom of the view) and
// columns.
struct Extent
{
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    int count = 0;

    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

template <typename Pick>
Extent extentOf(const Ptr<Texture> &texture, const Pick &pick)
{
    Extent e;
    const Ptr<Image> &image = texture->getImage();
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            if (!pick(image->get2D(x, y)))
                continue;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.bottom = std::min(e.bottom, y);
            e.top = std::max(e.top, y);
            ++e.count;
        }
    }
    return e;
}

bool isFace(const Image::Pixel &p)
{
    return p.i.b > p.i.r + 2 && p.i.b > 0;
}

bool isMarker(const Image::Pixel &p)
{
    return p.i.r > p.i.b + 2;
}

bool isDrawn(const Image::Pixel &p)
{
    return p.i.r + p.i.g + p.i.b > 0;
}

// Renders the G-buffer field of the grab mode into `out` from inside the render.
struct GBufferGrab
{
    Ptr<Texture> out;
    int mode = 0;
    float plane = 0.0f;

    void onEvent()
    {
        const Ptr<Material> material = Materials::findManualMaterial("Editor::impostor_grab_gbuffer_post");
        material->setState("grab_mode", mode);
        material->setParameterFloat("impostor_plane_distance", plane);
        const Ptr<RenderTarget> target = RenderTarget::create();
        target->bindColorTexture(0, out);
        material->renderScreen(target, {});
    }
};

Image::Pixel centre(const Ptr<Texture> &texture)
{
    return texture->getImage()->get2D(texture->getWidth() / 2, texture->getHeight() / 2);
}

} // namespace

TEST_F(RenderFixture, OrthoViewFromPlusYShowsTheTowerUprightWithItsMarkerOnTheLeft)
{
    const Ptr<ObjectMeshStatic> node = tower();
    const Ptr<Viewport> viewport = Viewport::create();
    const Ptr<Texture> picture = texture(64, 64);
    viewport->renderNodeTexture2D(towerView(), node, picture);

    const Extent face = extentOf(picture, isFace);
    EXPECT_NEAR(face.width(), 10, 1);
    EXPECT_NEAR(face.height(), 50, 1);
    // The camera's right is the world's -X, so the +X marker is on the left; row 0 is the
    // bottom of the view, so the marker (near the top of the tower) is in the high rows.
    const Extent marker = extentOf(picture, isMarker);
    ASSERT_GT(marker.count, 0);
    EXPECT_LT(marker.right, face.left);
    EXPECT_GT(marker.bottom, 32);
    EXPECT_GE(face.top, 55);
}

TEST_F(RenderFixture, GBufferHoldsTheFacingAlbedoNormalAndLinearDepth)
{
    const Ptr<ObjectMeshStatic> node = tower();
    const Ptr<Viewport> viewport = Viewport::create();
    viewport->setRenderMode(1);
    GBufferGrab grab;
    viewport->getEventEndOpacityGBuffer().connect(Korvane::MakeCallback(&grab, &GBufferGrab::onEvent));
    Korvane::RenderState::saveState();
    Korvane::RenderState::setViewport(0, 0, 64, 64);

    const struct
    {
        int mode;
        int format;
        float expected[3];
        float tolerance;
    } cases[] = {
        {0, 3, {FaceColor[0], FaceColor[1], FaceColor[2]}, 1.0f / 255.0f},
        // The +Y face looks straight at a camera on the +Y side: view normal (0, 0, 1).
        {2, 3, {0.5f, 0.5f, 1.0f}, 1.0f / 255.0f},
        // The face is at y = 0.5 and the camera 10 away from y = 0: depth 9.5 over a plane of 19.
        {8, Texture::FORMAT_DEPTH_R32F, {0.5f, 0.0f, 0.0f}, 1e-3f / 19.0f},
    };
    for (const auto &c : cases) {
        grab.mode = c.mode;
        grab.plane = 19.0f;
        grab.out = texture(64, 64, c.format);
        viewport->renderNode(towerView(), node);
        const Image::Pixel p = centre(grab.out);
        const int channels = c.format == Texture::FORMAT_DEPTH_R32F ? 1 : 3;
        const float got[3] = {p.f.r, p.f.g, p.f.b};
        for (int i = 0; i < channels; ++i)
            EXPECT_NEAR(got[i], c.expected[i], c.tolerance) << "mode " << c.mode << " channel " << i;
        EXPECT_EQ(grab.out->getImage()->get2D(0, 0).f.r, 0.0f) << "mode " << c.mode << ": the background";
    }
    Korvane::RenderState::restoreState();
}

TEST_F(RenderFixture, LightsInUseLightTheAlbedo)
{
    const Ptr<ObjectMeshStatic> node = tower();
    // A light whose Z axis points along +Y shines on the +Y face; one pointing along -Y does not.
    const auto lightAlong = [](double y) {
        const Ptr<LightWorld> light = LightWorld::create();
        Math::dmat4 t;
        t.setColumn3(1, {0.0, 0.0, 1.0});
        t.setColumn3(2, {0.0, y, 0.0});
        t.setColumn3(0, {-y, 0.0, 0.0});
        light->setWorldTransform(t);
        return light;
    };
    const Ptr<LightWorld> sun = lightAlong(1.0);
    const Ptr<LightWorld> away = lightAlong(-1.0);
    away->setEnabled(false);

    const auto litCentre = [&](int usage, const Vector<Ptr<Node>> &nodes) {
        const Ptr<Viewport> viewport = Viewport::create();
        viewport->setNodeLightUsage(usage);
        const Ptr<Texture> picture = texture(64, 64, Image::FORMAT_RGBA16);
        viewport->renderNodesTexture2D(towerView(), nodes, picture);
        return centre(picture).f;
    };
    Vector<Ptr<Node>> tower_only;
    tower_only.append(node);
    Vector<Ptr<Node>> tower_and_away;
    tower_and_away.append(node);
    tower_and_away.append(away);

    // The world's sun faces the face: 0.2 + 1.
    EXPECT_NEAR(litCentre(Viewport::USAGE_WORLD_LIGHT, tower_only).b, 1.2f * FaceColor[2], 2e-3f);
    // Only the rendered nodes' lights: the sun is not among them.
    EXPECT_NEAR(litCentre(Viewport::USAGE_NODE_LIGHT, tower_only).b, 0.2f * FaceColor[2], 2e-3f);
    // A rendered light that faces away adds nothing (a disabled one is not used at all).
    away->setEnabled(true);
    EXPECT_NEAR(litCentre(Viewport::USAGE_NODE_LIGHT, tower_and_away).b, 0.2f * FaceColor[2], 2e-3f);
    sun->setEnabled(false);
    away->setWorldTransform(sun->getWorldTransform());
    EXPECT_NEAR(litCentre(Viewport::USAGE_NODE_LIGHT, tower_and_away).r, 1.2f * FaceColor[0], 2e-3f);
}

TEST_F(RenderFixture, SkippingTheBackgroundLeavesItTransparent)
{
    const Ptr<ObjectMeshStatic> node = tower();
    const Ptr<Viewport> viewport = Viewport::create();
    const Ptr<Texture> picture = texture(64, 64);
    viewport->renderNodeTexture2D(towerView(), node, picture);
    EXPECT_EQ(picture->getImage()->get2D(0, 0).i.a, 255);

    viewport->setSkipFlags(0x12);
    viewport->renderNodeTexture2D(towerView(), node, picture);
    EXPECT_EQ(picture->getImage()->get2D(0, 0).i.a, 0);
    EXPECT_EQ(centre(picture).i.a, 255);
    viewport->removeSkipFlags(Viewport::SKIP_BACKGROUND);
    EXPECT_EQ(viewport->getSkipFlags(), Viewport::SKIP_POSTEFFECTS);
}

TEST_F(RenderFixture, AMirroredNodeCoversAsMuchAsTheOriginal)
{
    const Ptr<ObjectMeshStatic> node = tower();
    const Ptr<Viewport> viewport = Viewport::create();
    const Ptr<Texture> picture = texture(64, 64);
    viewport->renderNodeTexture2D(towerView(), node, picture);
    const Extent plain = extentOf(picture, isDrawn);
    const Extent plain_marker = extentOf(picture, isMarker);

    node->setScale({-1.0f, 1.0f, 1.0f});
    viewport->renderNodeTexture2D(towerView(), node, picture);
    const Extent mirrored = extentOf(picture, isDrawn);
    const Extent mirrored_marker = extentOf(picture, isMarker);
    EXPECT_EQ(mirrored.count, plain.count);
    EXPECT_EQ(mirrored.height(), plain.height());
    // The marker changed sides.
    EXPECT_GT(mirrored_marker.left, extentOf(picture, isFace).right);
    EXPECT_EQ(mirrored_marker.count, plain_marker.count);
}

TEST_F(RenderFixture, PerspectiveHalvesTheWidthAtTwiceTheDistance)
{
    // Camera at the origin looking along -Y (right -X, up +Z); the face of a tower placed at
    // y = -d is at distance d - 0.5.
    Math::dmat4 world;
    world.setColumn3(0, {-1.0, 0.0, 0.0});
    world.setColumn3(1, {0.0, 0.0, 1.0});
    world.setColumn3(2, {0.0, 1.0, 0.0});
    const Ptr<Camera> camera = Camera::create();
    camera->setModelview(Math::inverse(world));
    camera->setPerspective(60.0f, 1.0f, 0.1f, 100.0f);

    const auto faceWidth = [&](double face_distance) {
        const Ptr<ObjectMeshStatic> node = tower();
        node->setPosition({0.0, -face_distance - 0.5, -2.5});
        const Ptr<Texture> picture = texture(64, 64);
        Viewport::create()->renderNodeTexture2D(camera, node, picture);
        World::removeNode(node);
        return extentOf(picture, isFace).width();
    };
    const int near_width = faceWidth(3.5);
    EXPECT_NEAR(near_width, 16, 1);
    EXPECT_NEAR(faceWidth(7.0), near_width / 2.0, 1.0);
}

TEST(CameraTest, DefaultProjectionIsTheDefaultPerspective)
{
    const Math::mat4 expected = Math::perspective(60.0f, 1.0f, 0.1f, 10000.0f);
    const Math::mat4 projection = Camera::create()->getProjection();
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(projection.m[i], expected.m[i]) << i;
}

TEST_F(RenderFixture, EveryRenderRaisesTheStageEventsInOrderWithTheGBufferAsPostTarget)
{
    const Ptr<ObjectMeshStatic> node = tower();
    struct Recorder
    {
        std::string order;
        bool targets_were_gbuffers = true;

        void record(char stage)
        {
            order += stage;
            const Ptr<RenderTarget> target = Renderer::getPostRenderTarget();
            targets_were_gbuffers = targets_were_gbuffers && target && target->isGBuffer();
        }
        void opacity() { record('o'); }
        void ssrtgi() { record('s'); }
        void composite() { record('c'); }
    };
    for (int mode = 0; mode <= 2; ++mode) {
        Recorder recorder;
        const Ptr<Viewport> viewport = Viewport::create();
        viewport->setRenderMode(mode);
        viewport->getEventBeginCompositeDeferred().connect(Korvane::MakeCallback(&recorder, &Recorder::composite));
        viewport->getEventEndSSRTGI().connect(Korvane::MakeCallback(&recorder, &Recorder::ssrtgi));
        viewport->getEventEndOpacityGBuffer().connect(Korvane::MakeCallback(&recorder, &Recorder::opacity));
        viewport->renderNodeTexture2D(towerView(), node, texture(16, 16));
        EXPECT_EQ(recorder.order, "osc") << "mode " << mode;
        EXPECT_TRUE(recorder.targets_were_gbuffers) << "mode " << mode;
        EXPECT_FALSE(Renderer::getPostRenderTarget()) << "mode " << mode;
    }
}

TEST_F(RenderFixture, TheWorldRendersThroughRenderTexture2D)
{
    tower();
    const Ptr<Texture> picture = Texture::create();
    Render::renderTexture2D(towerView(), picture, 48, 32, 1, 0);
    ASSERT_EQ(picture->getWidth(), 48);
    ASSERT_EQ(picture->getHeight(), 32);
    EXPECT_EQ(picture->getFormat(), Image::FORMAT_RGBA16);
    EXPECT_GT(extentOf(picture, isFace).count, 0);
}

// A render's buffers are sized by the caller (an impostor bake's resolution): when memory has no
// room for them the render throws, puts the outer post target back and leaves the viewport fit
// for the next render.
TEST_F(RenderFixture, ARenderMemoryRefusesThrowsAndTheNextOneDraws)
{
    const Ptr<ObjectMeshStatic> node = tower();
    Ptr<Viewport> viewport = Viewport::create();
    const auto draw = [&] {
        const Ptr<Korvane::Texture> target = texture(64, 64);
        viewport->renderNodeTexture2D(towerView(), node, target);
        return target->getImage();
    };
    const Ptr<Image> expected = Image::create(draw());
    int refused = 0;
    for (int64_t succeeding = 0;; ++succeeding) {
        bool threw = false;
        // A new viewport: one keeps its buffers for the next render of the size.
        viewport = Viewport::create();
        {
            const Korvane::testing::ScopedFailingAllocation failing(succeeding);
            try {
                draw();
            } catch (const std::bad_alloc &) {
                threw = true;
            }
            if (!failing.failed())
                break;
        }
        refused += threw ? 1 : 0;
        EXPECT_FALSE(Renderer::getPostRenderTarget()) << succeeding;
        const Ptr<Image> again = draw();
        EXPECT_EQ(std::memcmp(again->getPixels(), expected->getPixels(), 64 * 64 * 4), 0) << succeeding;
    }
    EXPECT_GE(refused, 3) << "the depth, albedo and normal buffers each";

    // An event that runs out of memory leaves the post target as it found it too.
    struct Failing
    {
        void opacity() { throw std::bad_alloc(); }
    } failing;
    viewport->getEventEndOpacityGBuffer().connect(Korvane::MakeCallback(&failing, &Failing::opacity));
    EXPECT_THROW(draw(), std::bad_alloc);
    EXPECT_FALSE(Renderer::getPostRenderTarget());
}

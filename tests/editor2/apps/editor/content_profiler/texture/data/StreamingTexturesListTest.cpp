/*
 * Tests loadStreamingTexturesList, which runs the engine's streaming-textures command and loads
 * its printed entries into a TexturesList, and ForceStreamingGuard, which turns on forced
 * streaming while it lives. The fixture starts the engine with a software video app so frames can
 * be drawn, and every test loads the city world first. TearDown clears the editor camera and
 * forced streaming, both global to the renderer, so a failing test does not leave them set for the
 * next one. loadedCount counts the rows whose isLoaded is true.
 */
#include <content_profiler/texture/data/StreamingTexturesList.h>
#include <content_profiler/texture/data/TexturesList.h>

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>
#include <testsupport/ProjectFixture.h>

#include <gtest/gtest.h>

#include <algorithm>

using Korvane::Render;
using tprof::TexturesList;

namespace {

testsupport::ProjectFixture::Options drawing()
{
    testsupport::ProjectFixture::Options options;
    // A software video app lets the engine draw frames, which forced streaming and the camera
    // tests depend on.
    options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
    return options;
}

// Moves the camera by offset through its modelview and gives it a 90 degree square perspective.
Korvane::Ptr<Korvane::Camera> cameraAt(const Korvane::Math::dvec3 &offset)
{
    Korvane::Ptr<Korvane::Camera> camera = Korvane::Camera::create();
    camera->setModelview(Korvane::Math::translate(offset));
    camera->setPerspective(90.0f, 1.0f, 0.1f, 1000.0f);
    return camera;
}

class StreamingTexturesListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture_.isValid());
        ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    }

    void TearDown() override
    {
        Render::setEditorCamera({});
        Render::setForceStreaming(false);
    }

    int loadedCount() const
    {
        int loaded = 0;
        for (int i = 0; i < list_.count(); ++i)
            loaded += list_.at(i).isLoaded();
        return loaded;
    }

    testsupport::ProjectFixture fixture_{QStringLiteral("Showcase"), drawing()};
    TexturesList list_{fixture_.assetManager()};
};

TEST_F(StreamingTexturesListTest, CommandListsTheWorldsTexturesJoinedWithTheirAssets)
{
    // One frame runs before the log capture starts, so the capture holds only the command's
    // output.
    fixture_.iterate(1);
    Korvane::testing::LogCapture log;
    const uint64_t frame = fixture_.engine()->getFrame();
    tprof::loadStreamingTexturesList(list_);
    // Loading the list advances no frame.
    EXPECT_EQ(fixture_.engine()->getFrame(), frame);

    const std::vector<std::string> printed = log.texts(Korvane::Log::Message);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), "---- Streaming textures ----\n");
    // The printed lines are the header, one line per texture and a total line, so the texture
    // count is size - 2.
    EXPECT_EQ(printed.back(), "---- Total: " + std::to_string(printed.size() - 2) + " textures ----\n");
    const auto wood = std::find_if(printed.begin(), printed.end(), [](const std::string &line) {
        return line.rfind("  textures/wood_alb.png: RAM:", 0) == 0;
    });
    ASSERT_NE(wood, printed.end());
    // The wood albedo texture of this project is 64x32.
    EXPECT_NE(wood->find(" 64x32)\n"), std::string::npos) << *wood;

    // Every printed entry becomes one row, and each is joined to an asset and loaded.
    ASSERT_EQ(list_.count(), int(printed.size()) - 2);
    QStringList paths;
    for (int i = 0; i < list_.count(); ++i) {
        EXPECT_TRUE(list_.at(i).guid.isValid()) << list_.at(i).path.toStdString();
        EXPECT_TRUE(list_.at(i).isLoaded());
        paths << list_.at(i).path;
    }
    for (const char *texture : {"textures/wood_alb.png", "textures/wood_n.png", "textures/rock_alb.png"})
        EXPECT_TRUE(paths.contains(texture)) << texture;
}

TEST_F(StreamingTexturesListTest, ForcedStreamingLoadsWhatTheEditorCameraSees)
{
    // A camera near the city sees its geometry; the second camera, 1000 units away, sees less of
    // it.
    Render::setEditorCamera(cameraAt({0.0, -2.0, -40.0}));
    int facing = 0;
    {
        tprof::ForceStreamingGuard guard;
        tprof::loadStreamingTexturesList(list_);
        facing = loadedCount();
    }
    // Emptied so the second count covers only the second run.
    list_.clear();
    Render::setEditorCamera(cameraAt({0.0, 0.0, 1000.0}));
    {
        tprof::ForceStreamingGuard guard;
        tprof::loadStreamingTexturesList(list_);
    }
    EXPECT_GT(facing, 0);
    EXPECT_LT(loadedCount(), facing);
}

// The guard's constructor already advances the frame counter by exactly 30, and its destructor
// restores whichever forced-streaming value was set before, false or true.
TEST_F(StreamingTexturesListTest, GuardRunsThirtyFramesAndRestoresTheState)
{
    for (bool before : {false, true}) {
        Render::setForceStreaming(before);
        const uint64_t frame = fixture_.engine()->getFrame();
        {
            tprof::ForceStreamingGuard guard;
            EXPECT_TRUE(Render::isForceStreaming());
            EXPECT_EQ(fixture_.engine()->getFrame(), frame + 30);
        }
        EXPECT_EQ(Render::isForceStreaming(), before);
    }
}

} // namespace

/*
 * Drives a lighting bake frame by frame in the "Showcase" test project. start() begins a bake once
 * a world is open, and each Engine::iterate() moves it forward. Stage, progress and isBaking() are
 * polled between frames. stop() or closing the world ends the bake only at the following frame.
 */
#include <korvane/KorvaneBakeLighting.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>
#include <testsupport/ProjectFixture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Korvane::BakeLighting;
using Korvane::testing::LogCapture;

class BakeLightingTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(fixture_.isValid()); }
    // One engine iteration, which is what moves a running bake forward.
    static void frame() { Korvane::Engine::get()->iterate(); }

    testsupport::ProjectFixture fixture_{QStringLiteral("Showcase")};
};

TEST_F(BakeLightingTest, Bake_RunsItsStagesOverTheFrames_ThenEnds_SayingNoLightMapsWereWritten)
{
    LogCapture log;
    EXPECT_FALSE(BakeLighting::start(BakeLighting::BAKE_ALL)) << "no world is open";
    EXPECT_TRUE(log.contains("BakeLighting::start(): no world is open\n"));
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));

    ASSERT_TRUE(BakeLighting::start(BakeLighting::BAKE_SELECTED));
    EXPECT_FALSE(BakeLighting::start(BakeLighting::BAKE_ALL)) << "one bake at a time";
    std::vector<std::string> stages;
    std::vector<int> progress;
    int frames = 0;
    // The 1000-frame cap stops the loop if the bake never ends; the bake is expected to take 30
    // frames.
    while (BakeLighting::isBaking() && frames < 1000) {
        // Only changes of stage are recorded, so the list holds each stage once, in the order
        // reached.
        if (stages.empty() || stages.back() != BakeLighting::getStage())
            stages.push_back(BakeLighting::getStage());
        progress.push_back(BakeLighting::getProgress());
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(stages, (std::vector<std::string>{"Collecting lights and surfaces", "Lighting surfaces",
                                                "Writing light data"}));
    EXPECT_EQ(progress.front(), 0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Progress is sampled before each frame, so the last value is read before the frame that
    // finishes the bake, and it stays below 100.
    EXPECT_LT(progress.back(), 100);
    EXPECT_EQ(BakeLighting::getStage(), std::string());
    EXPECT_TRUE(log.contains("BakeLighting: baking the selected nodes of \"levels/city.world\"; this engine bakes no "
                             "light maps"));
    EXPECT_TRUE(log.contains("BakeLighting: done, no light maps written\n"));
}

TEST_F(BakeLightingTest, StopOrClosedWorld_EndsTheBakeAtTheNextFrame)
{
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    LogCapture log;
    // Each pass starts a fresh bake. The first pass ends it with stop(), the second by closing the
    // world, and neither may log the done line.
    for (const bool close : {false, true}) {
        ASSERT_TRUE(BakeLighting::start(BakeLighting::BAKE_ALL));
        frame();
        if (close)
            Korvane::World::closeWorld();
        else
            BakeLighting::stop();
        // The request does not take effect at once: the bake still reports running until the next
        // frame.
        EXPECT_TRUE(BakeLighting::isBaking());
        frame();
        EXPECT_FALSE(BakeLighting::isBaking()) << close;
    }
    EXPECT_TRUE(log.contains("BakeLighting: stopped\n"));
    EXPECT_TRUE(log.contains("BakeLighting: stopped, the world was closed\n"));
    EXPECT_FALSE(log.contains("BakeLighting: done"));
}

} // namespace

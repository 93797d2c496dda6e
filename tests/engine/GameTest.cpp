/*
 * Tests the game clock, seeded random draws and the choice of player on a full engine, run in a
 * temporary folder through EngineScope. The fixture's FakeClock is moved forward by hand instead
 * of waiting on real time. Because it is declared before the engine, the engine starts and ends
 * while the clock exists.
 */
#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneGame.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/EngineScope.h>
#include <korvane/testing/FakeClock.h>
#include <korvane/testing/GameRandom.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using Korvane::Game;

namespace {

class GameTest : public ::testing::Test
{
protected:
    // Can be called again after engine_.reset(), which starts a fresh engine with new arguments in
    // the same folder.
    void start(const QStringList &arguments = {})
    {
        ASSERT_TRUE(folder_.isValid());
        QDir(folder_.path()).mkpath(QStringLiteral("data"));
        engine_ = std::make_unique<Korvane::testing::EngineScope>(folder_.path(), arguments);
        ASSERT_NE(engine_->engine(), nullptr);
    }

    std::vector<double> draws(int count)
    {
        std::vector<double> values;
        for (int i = 0; i < count; ++i)
            values.push_back(Game::getRandomDouble(-5.0, 5.0));
        return values;
    }

    Korvane::testing::FakeClock clock_;
    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
};

} // namespace

TEST_F(GameTest, FixedFrameTimeAdvancesTheClockOnlyWhileEnabled)
{
    start();
    // A fixed frame time of 0.1 s means 10 iterations move the time to 1.0.
    Game::setIFps(0.1f);
    EXPECT_FLOAT_EQ(Game::getIFps(), 0.1f);
    engine_->iterate(10);
    EXPECT_NEAR(Game::getTime(), 1.0f, 1e-5f);
    EXPECT_EQ(Game::getFrame(), 10);

    // While the game is off, the frame count goes on but the time stays at 1.0.
    Game::setEnabled(false);
    engine_->iterate(5);
    EXPECT_NEAR(Game::getTime(), 1.0f, 1e-5f);
    EXPECT_EQ(Game::getFrame(), 15) << "frames count on while the game is off";

    // Without a fixed frame time the clock follows the real time.
    Game::setEnabled(true);
    // A negative value turns the fixed frame time off.
    Game::setIFps(-1.0f);
    EXPECT_FLOAT_EQ(Game::getIFps(), -1.0f);
    // 250000 on the fake clock moves the time by 0.25, from 1.0 to 1.25.
    clock_.advance(250000);
    engine_->iterate();
    EXPECT_NEAR(Game::getTime(), 1.25f, 1e-5f);
}

TEST_F(GameTest, TheSeedDecidesTheDrawsAndTestsCanScriptThem)
{
    start({QStringLiteral("-random_seed"), QStringLiteral("42")});
    const std::vector<double> first = draws(4);
    for (double value : first) {
        EXPECT_GE(value, -5.0);
        EXPECT_LT(value, 5.0);
    }
    // The first engine ends before the second starts with the same seed, which must repeat the
    // same four draws.
    engine_.reset();
    start({QStringLiteral("-random_seed"), QStringLiteral("42")});
    EXPECT_EQ(draws(4), first);

    // Scripted draws are mapped into each range: 2 + 0.0*2 = 2, 2 + 0.5*2 = 3, and 0 + 0.25*8 = 2.
    Korvane::testing::scriptGameRandomDraws({0.0, 0.5, 0.25});
    EXPECT_FLOAT_EQ(Game::getRandomFloat(2.0f, 4.0f), 2.0f);
    EXPECT_FLOAT_EQ(Game::getRandomFloat(2.0f, 4.0f), 3.0f);
    EXPECT_DOUBLE_EQ(Game::getRandomDouble(0.0, 8.0), 2.0);
    EXPECT_NE(draws(1)[0], first[0]) << "the generator goes on after the script";
}

TEST_F(GameTest, ThePlayerIsTheWorldsFirstUnlessOneIsSet)
{
    start();
    // There is no player before any is created.
    EXPECT_FALSE(Game::getPlayer());
    const Korvane::Ptr<Korvane::PlayerDummy> first = Korvane::PlayerDummy::create();
    const Korvane::Ptr<Korvane::PlayerDummy> second = Korvane::PlayerDummy::create();
    // The first player created is taken until setPlayer names another one.
    EXPECT_EQ(Game::getPlayer().get(), first.get());
    Game::setPlayer(second);
    EXPECT_EQ(Game::getPlayer().get(), second.get());

    second->setFov(90.0f);
    second->setPosition({1.0, 2.0, 3.0});
    const Korvane::Ptr<Korvane::Camera> camera = second->getCamera();
    EXPECT_FLOAT_EQ(camera->getFov(), 90.0f);
    EXPECT_EQ(camera->getPosition().y, 2.0);
    // A player's camera starts with a near plane of 0.01.
    EXPECT_FLOAT_EQ(camera->getZNear(), 0.01f);
}

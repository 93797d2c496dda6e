/*
 * Checks that the watcher claims the engine's background-update loop state only while it is
 * active, announces each real change once, drops its claim when it is destroyed, and copies the
 * editor setting into the engine's precompile flag. Each test gets a new settings object whose
 * config lives in a temporary directory, and the engine flag is reset afterwards because it is
 * global.
 */
#include <tools/watchers/PrecompileAllShadersWatcher.h>

#include <editor_core/engine/LoopState.h>
#include <editor_core/settings/EditorSettings.h>

#include <korvane/KorvaneMaterials.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PrecompileAllShadersWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This is set before EditorSettings is built, so the settings made next use the empty
        // temporary directory rather than a real config.
        qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8());
        settings_ = std::make_unique<EditorSettings>();
        watcher_ = std::make_unique<PrecompileAllShadersWatcher>(settings_.get(), nullptr);
    }

    void TearDown() override
    {
        // The watcher goes first so that its claim on the loop state is dropped, as the
        // destruction test shows, and the next test starts from Running.
        watcher_.reset();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
        // The precompile flag is global engine state, and ApplySetting turns it on, so it is reset
        // here for later tests.
        Korvane::Materials::setPrecompileAllShaders(false);
    }

    QTemporaryDir dir_;
    std::unique_ptr<EditorSettings> settings_;
    std::unique_ptr<PrecompileAllShadersWatcher> watcher_;
};

} // namespace

TEST_F(PrecompileAllShadersWatcherTest, SetActive_SameStateTwice_AnnouncedAndClaimedOnce)
{
    QSignalSpy started(watcher_.get(), &PrecompileAllShadersWatcher::started);
    QSignalSpy finished(watcher_.get(), &PrecompileAllShadersWatcher::finished);
    // Deactivating a watcher that was never active emits nothing.
    watcher_->setActive(false);
    EXPECT_EQ(finished.count(), 0);

    watcher_->setActive(true);
    watcher_->setActive(true);
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(watcher_->isActive());
    // While active, the watcher holds the loop in UpdateInBackground; after the single real
    // deactivation it is Running again.
    EXPECT_EQ(engine::LoopState::getState(), engine::LoopState::UpdateInBackground);

    watcher_->setActive(false);
    watcher_->setActive(false);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(watcher_->isActive());
    EXPECT_EQ(engine::LoopState::getState(), engine::LoopState::Running);
}

TEST_F(PrecompileAllShadersWatcherTest, Destroyed_WhileActive_DropsItsClaim)
{
    watcher_->setActive(true);
    watcher_.reset();
    EXPECT_EQ(engine::LoopState::getState(), engine::LoopState::Running);
}

TEST_F(PrecompileAllShadersWatcherTest, ApplySetting_EngineFollowsTheSettingOnByDefault)
{
    Korvane::Materials::setPrecompileAllShaders(false);
    // No value is stored in the fresh config, so the setting defaults to on and overrides the
    // false set just before.
    watcher_->applySetting();
    EXPECT_TRUE(Korvane::Materials::isPrecompileAllShaders());

    settings_->editor().precompileAllShaders.set(false);
    watcher_->applySetting();
    EXPECT_FALSE(Korvane::Materials::isPrecompileAllShaders());
}

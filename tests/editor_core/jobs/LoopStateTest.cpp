/*
 * Tests the process-wide engine loop state, which keeps separate counts of background-update
 * claims and of stops. Any stop outranks any number of claims. A release or disclaim with nothing
 * to pair with logs a soft assert and leaves the counts as they were.
 */
#include <editor_core/engine/LoopState.h>

#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

using engine::LoopState;

TEST(LoopState, StopsWinOverClaimsAndBothAreCounted)
{
    // The state is static and shared by both tests, so each test ends with its counts back at zero
    // and the next one starts from Running.
    EXPECT_EQ(LoopState::getState(), LoopState::Running);
    LoopState::claimUpdateInBackground();
    LoopState::claimUpdateInBackground();
    EXPECT_EQ(LoopState::getState(), LoopState::UpdateInBackground);
    LoopState::stopUpdate();
    EXPECT_EQ(LoopState::getState(), LoopState::Stopped);
    // The one stop is released and one of the two claims is taken back, so one claim remains and
    // the state is UpdateInBackground, not Running.
    LoopState::releaseUpdate();
    LoopState::disclaimUpdateInBackground();
    EXPECT_EQ(LoopState::getState(), LoopState::UpdateInBackground);
    LoopState::disclaimUpdateInBackground();
    EXPECT_EQ(LoopState::getState(), LoopState::Running);
}

TEST(LoopState, UnpairedRelease_IsASoftAssertAndChangesNothing)
{
    Korvane::testing::LogCapture capture;
    LoopState::releaseUpdate();
    LoopState::disclaimUpdateInBackground();
    EXPECT_TRUE(capture.contains("SOFT ASSERT: release(stops)"));
    EXPECT_TRUE(capture.contains("SOFT ASSERT: release(claims)"));
    // The unpaired calls above left every count at zero, so one stop followed by one release
    // brings the state straight back to Running.
    LoopState::stopUpdate();
    EXPECT_EQ(LoopState::getState(), LoopState::Stopped);
    LoopState::releaseUpdate();
    EXPECT_EQ(LoopState::getState(), LoopState::Running);
}

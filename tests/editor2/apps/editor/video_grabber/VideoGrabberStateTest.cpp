#include <video_grabber/VideoGrabberState.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(VideoGrabberStateTest, Construction_StartsIdleSingleAtThirtyFpsOnEditorCamera)
{
    const VideoGrabberState state(nullptr);
    EXPECT_EQ(state.getMode(), VideoGrabberState::Single);
    EXPECT_EQ(state.getState(), VideoGrabberState::Idle);
    EXPECT_FALSE(state.isEnabled());
    EXPECT_EQ(state.getTrackGUID(), Korvane::KGUID());
    EXPECT_EQ(state.getFps(), 30.0f);
    EXPECT_EQ(state.getWarmupFrames(), 0);
    EXPECT_EQ(state.getWidth(), 0);
    EXPECT_EQ(state.getHeight(), 0);
    EXPECT_EQ(state.getAntialiasing(), VideoGrabberState::None);
    EXPECT_TRUE(state.getSavePath().isEmpty());
    EXPECT_TRUE(state.getImagePath().isEmpty());
    EXPECT_EQ(state.getFormat(), VideoGrabberState::Tga);
    EXPECT_FALSE(state.isHdrColor());
    EXPECT_FALSE(state.isAlphaMask());
    EXPECT_EQ(state.getCurrentFrame(), 0);
    EXPECT_EQ(state.getNumFrames(), 0);
    EXPECT_EQ(state.getCameraName(), QStringLiteral("Editor Camera"));
}

// Every setter signals a change once and stays silent when the value stays.
TEST(VideoGrabberStateTest, Setters_SignalOnlyChanges)
{
    using S = VideoGrabberState;
    // Counts the emissions of one change signal.
    using Hook = std::function<void(S &, int &)>;
    struct Case
    {
        const char *name;
        Hook hook;
        std::function<void(S &)> change;
    };
    const auto counting = [](auto signal) -> Hook {
        return [signal](S &s, int &count) { QObject::connect(&s, signal, &s, [&count] { ++count; }); };
    };
    const Korvane::KGUID track = Korvane::KGUID::generate();
    const Case cases[] = {
        {"mode", counting(&S::modeChanged), [](S &s) { s.setMode(S::Sequence); }},
        {"state", counting(&S::stateChanged), [](S &s) { s.setState(S::Grabbing); }},
        {"enabled", counting(&S::enabledChanged), [](S &s) { s.setEnabled(true); }},
        {"track", counting(&S::trackGUIDChanged),
         [track](S &s) { s.setTrackGUID(track); }},
        {"fps", counting(&S::fpsChanged), [](S &s) { s.setFps(24.0f); }},
        {"warmup", counting(&S::warmupFramesChanged),
         [](S &s) { s.setWarmupFrames(5); }},
        {"width", counting(&S::widthChanged), [](S &s) { s.setWidth(640); }},
        {"height", counting(&S::heightChanged), [](S &s) { s.setHeight(480); }},
        {"aa", counting(&S::antialiasingChanged),
         [](S &s) { s.setAntialiasing(S::X4); }},
        {"save path", counting(&S::savePathChanged),
         [](S &s) { s.setSavePath(QStringLiteral("/tmp/shots")); }},
        {"image", counting(&S::imagePathChanged),
         [](S &s) { s.setImageName(QStringLiteral("frame")); }},
        {"format", counting(&S::formatChanged), [](S &s) { s.setFormat(S::Png); }},
        {"hdr", counting(&S::hdrColorChanged), [](S &s) { s.setFormat(S::Exr); }},
        {"alpha", counting(&S::alphaMaskChanged), [](S &s) { s.setAlphaMask(true); }},
        {"frame", counting(&S::currentFrameChanged),
         [](S &s) { s.setCurrentFrame(3); }},
        {"frames", counting(&S::numFramesChanged), [](S &s) { s.setNumFrames(90); }},
        {"camera", counting(&S::cameraNameChanged),
         [](S &s) { s.setCameraName(QStringLiteral("Player")); }},
    };
    for (const Case &c : cases) {
        S state(nullptr);
        int count = 0;
        c.hook(state, count);
        c.change(state);
        c.change(state);
        EXPECT_EQ(count, 1) << c.name;
    }
}

TEST(VideoGrabberStateTest, Format_HdrFollowsFormat)
{
    VideoGrabberState state(nullptr);
    QSignalSpy hdr(&state, &VideoGrabberState::hdrColorChanged);  // bool: no registration needed
    state.setFormat(VideoGrabberState::Dds16);
    EXPECT_TRUE(state.isHdrColor());
    state.setFormat(VideoGrabberState::Dds10);
    state.setFormat(VideoGrabberState::Dds8);
    EXPECT_FALSE(state.isHdrColor());
    EXPECT_EQ(hdr.count(), 2);
}

} // namespace

#include <video_grabber/VideoGrabberState.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
    struct Case
    {
        const char *name;
        std::function<QSignalSpy *(VideoGrabberState &)> spy;
        std::function<void(VideoGrabberState &)> change;
    };
    using S = VideoGrabberState;
    const Case cases[] = {
        {"mode", [](S &s) { return new QSignalSpy(&s, &S::modeChanged); }, [](S &s) { s.setMode(S::Sequence); }},
        {"state", [](S &s) { return new QSignalSpy(&s, &S::stateChanged); }, [](S &s) { s.setState(S::Grabbing); }},
        {"enabled", [](S &s) { return new QSignalSpy(&s, &S::enabledChanged); }, [](S &s) { s.setEnabled(true); }},
        {"track", [](S &s) { return new QSignalSpy(&s, &S::trackGUIDChanged); },
         [](S &s) { s.setTrackGUID(Korvane::KGUID::generate()); }},
        {"fps", [](S &s) { return new QSignalSpy(&s, &S::fpsChanged); }, [](S &s) { s.setFps(24.0f); }},
        {"warmup", [](S &s) { return new QSignalSpy(&s, &S::warmupFramesChanged); },
         [](S &s) { s.setWarmupFrames(5); }},
        {"width", [](S &s) { return new QSignalSpy(&s, &S::widthChanged); }, [](S &s) { s.setWidth(640); }},
        {"height", [](S &s) { return new QSignalSpy(&s, &S::heightChanged); }, [](S &s) { s.setHeight(480); }},
        {"aa", [](S &s) { return new QSignalSpy(&s, &S::antialiasingChanged); },
         [](S &s) { s.setAntialiasing(S::X4); }},
        {"save path", [](S &s) { return new QSignalSpy(&s, &S::savePathChanged); },
         [](S &s) { s.setSavePath(QStringLiteral("/tmp/shots")); }},
        {"image", [](S &s) { return new QSignalSpy(&s, &S::imagePathChanged); },
         [](S &s) { s.setImageName(QStringLiteral("frame")); }},
        {"format", [](S &s) { return new QSignalSpy(&s, &S::formatChanged); }, [](S &s) { s.setFormat(S::Png); }},
        {"hdr", [](S &s) { return new QSignalSpy(&s, &S::hdrColorChanged); }, [](S &s) { s.setFormat(S::Exr); }},
        {"alpha", [](S &s) { return new QSignalSpy(&s, &S::alphaMaskChanged); }, [](S &s) { s.setAlphaMask(true); }},
        {"frame", [](S &s) { return new QSignalSpy(&s, &S::currentFrameChanged); },
         [](S &s) { s.setCurrentFrame(3); }},
        {"frames", [](S &s) { return new QSignalSpy(&s, &S::numFramesChanged); }, [](S &s) { s.setNumFrames(90); }},
        {"camera", [](S &s) { return new QSignalSpy(&s, &S::cameraNameChanged); },
         [](S &s) { s.setCameraName(QStringLiteral("Player")); }},
    };
    for (const Case &c : cases) {
        S state(nullptr);
        const std::unique_ptr<QSignalSpy> spy(c.spy(state));
        c.change(state);
        c.change(state);
        EXPECT_EQ(spy->count(), 1) << c.name;
    }
}

TEST(VideoGrabberStateTest, Format_HdrFollowsFormat)
{
    VideoGrabberState state(nullptr);
    QSignalSpy hdr(&state, &VideoGrabberState::hdrColorChanged);
    state.setFormat(VideoGrabberState::Dds16);
    EXPECT_TRUE(state.isHdrColor());
    state.setFormat(VideoGrabberState::Dds10);
    state.setFormat(VideoGrabberState::Dds8);
    EXPECT_FALSE(state.isHdrColor());
    EXPECT_EQ(hdr.count(), 2);
}

} // namespace

/*
 * Tests VideoGrabberState alone: its defaults, and that each setter signals once per real change
 * and stays silent on a repeat. Setters clamp fps to at least 0.1, sizes to at least 1 and warm-up
 * frames to at least 0. The format drives the HDR flag and refuses alpha for Jpg, with signals
 * checked in the order they are emitted. Further tests cover refusing a start when no player has
 * the camera's name, name/enum conversions, the pixel limit and how camera names resolve to
 * players of the world or editor.
 */
#include <video_grabber/VideoGrabberState.h>

#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneWorld.h>

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::Kind;

TEST(VideoGrabberStateTest, Construction_StartsIdleSingleAtThirtyFpsOnEditorCamera)
{
    // A state with no parent, checked before any setter runs.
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
    // Turns a signal member pointer into a hook that connects a counter. The state is the context
    // object, so the connection ends with the state.
    const auto counting = [](auto signal) -> Hook {
        return [signal](S &s, int &count) { QObject::connect(&s, signal, &s, [&count] { ++count; }); };
    };
    const Korvane::KGUID track = Korvane::KGUID::generate();
    // The hdr case goes through setFormat(Exr), since the HDR flag only follows the format.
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
    // Each case gets a fresh state and applies its change twice; only the first may signal, so the
    // count must be 1.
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
    // Dds10 keeps HDR on and emits nothing, and Dds8 turns it off: 2 emissions in total.
    state.setFormat(VideoGrabberState::Dds10);
    state.setFormat(VideoGrabberState::Dds8);
    EXPECT_FALSE(state.isHdrColor());
    EXPECT_EQ(hdr.count(), 2);
}

} // namespace

namespace {

using S = VideoGrabberState;

// Every signal of the state as "name value", in the order emitted.
class SignalLog
{
public:
    explicit SignalLog(S &state)
    {
        // The generic lambda takes whatever a signal carries (float, int, bool, enum or QString),
        // and arg formats it; bools come out as 1 or 0, formats as their enum number.
        const auto log = [this](const char *name) {
            return [this, name](auto value) { lines.append(QStringLiteral("%1 %2").arg(name).arg(value)); };
        };
        // Only these nine signals are recorded; for example, mode changes never appear in lines.
        QObject::connect(&state, &S::stateChanged, &state, log("state"));
        QObject::connect(&state, &S::fpsChanged, &state, log("fps"));
        QObject::connect(&state, &S::warmupFramesChanged, &state, log("warmup"));
        QObject::connect(&state, &S::widthChanged, &state, log("width"));
        QObject::connect(&state, &S::heightChanged, &state, log("height"));
        QObject::connect(&state, &S::formatChanged, &state, log("format"));
        QObject::connect(&state, &S::hdrColorChanged, &state, log("hdr"));
        QObject::connect(&state, &S::alphaMaskChanged, &state, log("alpha"));
        QObject::connect(&state, &S::cameraNameChanged, &state, log("camera"));
    }
    QStringList lines;
};

// The values the clamped and coupled setters keep, as one line.
QString stored(const S &s)
{
    // Prints fps with arg(float), so 30 reads "30" and 0.1 reads "0.1".
    return QStringLiteral("fps %1 warmup %2 size %3x%4 format %5 hdr %6 alpha %7")
        .arg(s.getFps())
        .arg(s.getWarmupFrames())
        .arg(s.getWidth())
        .arg(s.getHeight())
        .arg(s.getFormat())
        .arg(s.isHdrColor())
        .arg(s.isAlphaMask());
}

TEST(VideoGrabberStateTest, Setters_ClampAndCouple_StoreAndSignalInOrder)
{
    struct Case
    {
        const char *name;
        std::function<void(S &)> calls;
        QString stored;
        QStringList signals_;
    };
    const Case cases[] = {
        // The request is compared before it is raised to 0.1: a second 0.05 signals again.
        {"fps below 0.1 twice", [](S &s) { s.setFps(0.05f); s.setFps(0.05f); },
         "fps 0.1 warmup 0 size 0x0 format 0 hdr 0 alpha 0", {"fps 0.1", "fps 0.1"}},
        // A request that differs signals even when the clamp keeps the value.
        {"sizes and warm-up clamp", [](S &s) {
             // 640 and then 0 both differ from the stored value; 0 is stored as 1 and signalled as
             // "width 1".
             s.setWidth(640);
             s.setWidth(0);
             // -3 differs from 0 and is clamped to 1.
             s.setHeight(-3);
             // -5 differs from 0, so "warmup 0" is signalled though the stored 0 stays.
             s.setWarmupFrames(-5);
         },
         "fps 30 warmup 0 size 1x1 format 0 hdr 0 alpha 0", {"width 640", "width 1", "height 1", "warmup 0"}},
        {"jpg clears alpha after the format and refuses it", [](S &s) {
             // Alpha is accepted under the default Tga.
             s.setAlphaMask(true);
             // Jpg signals its format first, then clears alpha with its own signal.
             s.setFormat(S::Jpg);
             // Refused under Jpg: alpha stays 0 and nothing is signalled.
             s.setAlphaMask(true);
         },
         "fps 30 warmup 0 size 0x0 format 2 hdr 0 alpha 0", {"alpha 1", "format 2", "alpha 0"}},
        {"png takes alpha again", [](S &s) { s.setFormat(S::Jpg); s.setFormat(S::Png); s.setAlphaMask(true); },
         "fps 30 warmup 0 size 0x0 format 1 hdr 0 alpha 1", {"format 2", "format 1", "alpha 1"}},
        {"hdr follows the dds depth", [](S &s) { s.setFormat(S::Dds16); s.setFormat(S::Dds10); s.setFormat(S::Dds8); },
         "fps 30 warmup 0 size 0x0 format 5 hdr 0 alpha 0",
         {"format 7", "hdr 1", "format 6", "format 5", "hdr 0"}},
    };
    // A fresh state and log for each case; both the stored values and the signal order must match.
    for (const Case &c : cases) {
        S state(nullptr);
        SignalLog log(state);
        c.calls(state);
        EXPECT_EQ(stored(state), c.stored) << c.name;
        EXPECT_EQ(log.lines, c.signals_) << c.name;
    }
}

// No player of the world is named ground, so a start request shows that warning and falls back to
// Idle. Only "state 0" is logged; StartRequested itself is never signalled.
TEST(VideoGrabberStateTest, StartRequested_NoSuchPlayer_WarnsAndStaysIdle)
{
    S state(nullptr);
    SignalLog log(state);
    state.setCameraName(QStringLiteral("ground"));
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::Warning, "Warning").withText("Can't find \"ground\" player").answer(QMessageBox::Ok);
    state.setState(S::StartRequested);
    EXPECT_EQ(state.getState(), S::Idle);
    // The refusal is heard even though the state was Idle already.
    EXPECT_EQ(log.lines, (QStringList{"camera ground", "state 0"}));
}

// Conversions from names match exactly, case included; null, unknown or differently cased names
// return the given fallback. Dds10 is named "dds", but "dds" reads back as Dds8.
TEST(VideoGrabberStateTest, Names_ReadBackExactlyElseFallBack)
{
    EXPECT_STREQ(S::modeName(S::Sequence), "sequence");
    EXPECT_STREQ(S::aaName(S::X2), "2x");
    EXPECT_STREQ(S::formatName(S::Dds10), "dds");
    EXPECT_EQ(S::formatFromName("dds", S::Png), S::Dds8);
    EXPECT_EQ(S::formatFromName("DDS", S::Png), S::Png);
    EXPECT_EQ(S::formatFromName("exr", S::Png), S::Exr);
    EXPECT_EQ(S::modeFromName(nullptr, S::Sequence), S::Sequence);
    EXPECT_EQ(S::modeFromName("single", S::Sequence), S::Single);
    EXPECT_EQ(S::aaFromName("4x", S::None), S::X4);
    EXPECT_EQ(S::aaFromName("8x", S::X2), S::X2);
    // A format outside the enum stops on the assertion; in the death-test pattern, the backslash
    // makes the question mark literal.
    EXPECT_DEATH(S::formatName(S::Format(8)), "false && \"What a new format is\\?\"");
}

// 60000x60000 is 3,600,000,000 pixels, more than INT_MAX (2,147,483,647), and must still report
// true.
TEST(VideoGrabberStateTest, ExceedsPixelLimit_CountsSupersampledPixelsWithoutOverflow)
{
    struct Case
    {
        int width, height;
        S::AA aa;
        bool exceeds;
    } const cases[] = {
        {3840, 2160, S::None, false},
        {3840, 2160, S::X2, true},
        {1920, 1080, S::X2, false},
        {1920, 1080, S::X4, true},
        {3841, 2160, S::None, true},
        {60000, 60000, S::None, true},
    };
    // A fresh state for each case, so only that case's size and anti-aliasing count.
    for (const Case &c : cases) {
        S state(nullptr);
        state.setWidth(c.width);
        state.setHeight(c.height);
        state.setAntialiasing(c.aa);
        EXPECT_EQ(state.exceedsPixelLimit(), c.exceeds) << c.width << "x" << c.height << " aa " << c.aa;
    }
}

TEST(VideoGrabberStateTest, Camera_ResolvesPlayersOfTheWorld)
{
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    // The two fixed names come first, then the world's players by name.
    EXPECT_EQ(S::cameraNames(), (QStringList{"Editor Camera", "Game Camera", "cam1"}));

    S state(nullptr);
    state.setCameraName(QStringLiteral("cam1"));
    ASSERT_TRUE(state.getCamera());
    EXPECT_EQ(state.getCamera()->getID(), 110);
    // The camera resolves, so the start request is kept, unlike the missing-player case above.
    state.setState(S::StartRequested);
    EXPECT_EQ(state.getState(), S::StartRequested);

    // The editor's camera is whatever player the editor looks through.
    const Korvane::Ptr<Korvane::Player> editor_player = Korvane::PlayerDummy::create();
    editor_player->setLifetime(Korvane::Node::LIFETIME_MANUAL);
    // "Editor Camera" resolves to the player set on the editor; the player is reset to empty
    // afterwards.
    Korvane::Editor::setPlayer(editor_player);
    state.setCameraName(QStringLiteral("Editor Camera"));
    EXPECT_EQ(state.getCamera().raw(), editor_player.raw());
    Korvane::Editor::setPlayer({});

    // After the rename, cam1 names no player, so getCamera returns null.
    Korvane::World::getNodeByName("cam1")->setName("overview");
    EXPECT_EQ(S::cameraNames(), (QStringList{"Editor Camera", "Game Camera", "overview"}));
    state.setCameraName(QStringLiteral("cam1"));
    EXPECT_FALSE(state.getCamera());
}

} // namespace

// The video grabber's window and its progress window during a sequence, on a real display
// server (xvfb-run, ctest label xvfb), in the editor's dark style.

#include <video_grabber/VideoGrabberForm.h>
#include <video_grabber/VideoGrabberProgress.h>
#include <video_grabber/VideoGrabberState.h>

#include "ScreenshotSupport.h"

#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneWorld.h>

#include <QScreen>

namespace {

// Flushes pending events so the window has painted its latest state, then grabs its native window
// from the primary screen.
QImage grab(const QWidget &window)
{
    QCoreApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

TEST(VideoGrabberScreenshots, FormAndSequenceProgress)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));

    // Holds every setting the form shows. The form reads them at init and follows later changes,
    // as the setEnabled and setState calls below show.
    VideoGrabberState state(nullptr);
    state.setWidth(1920);
    state.setHeight(1080);
    state.setMode(VideoGrabberState::Sequence);
    state.setTrackGUID(Korvane::KGUID::fromString("5c0000000000000000000000000000000000a060"));
    state.setCameraName(QStringLiteral("cam1"));
    state.setAntialiasing(VideoGrabberState::X2);
    state.setFormat(VideoGrabberState::Png);
    VideoGrabberForm form(&state, project.assetManager(), nullptr, nullptr);
    form.init();
    // A world is open: the grab button follows.
    state.setEnabled(true);
    screenshots::applyEditorStyle(form);
    screenshots::showAndWait(form);
    screenshots::save(grab(form), folder, "VideoGrabberScreenshots_Form");

    state.setNumFrames(301);
    state.setCurrentFrame(120);
    // Switching to Grabbing at frame 120 of 301 makes the form open its progress window as a
    // child, which is then found by its type.
    state.setState(VideoGrabberState::Grabbing);
    auto *progress = form.findChild<VideoGrabberProgress *>();
    ASSERT_TRUE(progress);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(progress));
    const QImage window = grab(*progress);
    // The size is given in device-independent pixels and scaled because the grab is in physical
    // pixels; at a ratio of 2 the image must be 392×218.
    EXPECT_EQ(window.size(), QSize(196, 109) * progress->devicePixelRatioF());
    screenshots::save(window, folder, "VideoGrabberScreenshots_SequenceProgress");
    // Puts the state back to Idle before the form and the state go out of scope.
    state.setState(VideoGrabberState::Idle);
}

} // namespace

/*
 * Tests a VideoGrabberForm bound to a VideoGrabberState: it is built with the state and the
 * project's asset manager, init() fills in state values such as the save path, and the child
 * widgets exist only from the first show. The tests drive controls found by object name and check
 * that the state changes, then set the state and check that the widgets follow. Other tests cover
 * refreshing the camera list, showing a track's path, asking before large grabs, and the progress
 * window, status line, log and error box of a capture. ScriptedDialogs answers the dialogs, and
 * the fixture loads the Showcase project and city world before each test.
 */
#include <video_grabber/VideoGrabberForm.h>

#include <video_grabber/VideoGrabberProgress.h>
#include <video_grabber/VideoGrabberState.h>

#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <editor_core/widgets/ComboBox.h>

#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using testsupport::Kind;
using S = VideoGrabberState;

namespace {

// Returns the first visible QMessageBox among the top-level widgets, or nullptr if none is shown;
// the failure box is not modal, so it stays open and is looked up here.
QMessageBox *shownMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

class VideoGrabberFormTest : public ::testing::Test
{
protected:
    // Every test needs a valid project and the loaded city world; the camera cam1 used below comes
    // from that world.
    void SetUp() override
    {
        ASSERT_TRUE(project_.isValid());
        ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    }
    // Flushes deleteLater calls, such as the one that removes the progress window after an abort,
    // so widgets do not outlive the test.
    void TearDown() override { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Made and initialised as the presenter does, then shown: the widgets come with the first show.
    VideoGrabberForm &form()
    {
        // The form is made lazily so a test can set the state first and have init and the first
        // show see it, as the Init test does with 640x360.
        if (!form_) {
            form_ = std::make_unique<VideoGrabberForm>(&state_, project_.assetManager(), nullptr, nullptr);
            form_->init();
            form_->show();
        }
        return *form_;
    }
public:
    // Calls form(), so a lookup also creates the form. A missing widget is recorded as a failure
    // under its name, and nullptr is returned. It is public so the Case lambdas, which take a
    // VideoGrabberFormTest reference, can call it.
    template <typename T>
    T *child(const char *name)
    {
        T *widget = form().findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
protected:
    // nullptr when no sequence capture is running, or once the window's deferred deletion has been
    // flushed.
    VideoGrabberProgress *progress() { return form().findChild<VideoGrabberProgress *>(); }

    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
    testsupport::ScriptedDialogs dialogs_;
    // Declared before form_, so form_ is destroyed first and never outlives the state it points
    // to.
    S state_{nullptr};
    std::unique_ptr<VideoGrabberForm> form_;
};

} // namespace

// The fps 30 shows with two decimals. The empty save path is filled from the project's data path
// in both the field and the state.
TEST_F(VideoGrabberFormTest, Init_ShowsTheStateAndStoresTheDataPathForAnEmptyFolder)
{
    state_.setWidth(640);
    state_.setHeight(360);
    form();
    EXPECT_EQ(child<QLineEdit>("fps_le")->text(), "30.00");
    EXPECT_EQ(child<QLineEdit>("width_le")->text(), "640");
    EXPECT_EQ(child<QLineEdit>("height_le")->text(), "360");
    EXPECT_TRUE(child<QRadioButton>("single_shot_rb")->isChecked());
    // In single-shot mode the fps field is disabled; the sequence case below enables it.
    EXPECT_FALSE(child<QLineEdit>("fps_le")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("save_path_le")->text(), project_.dataPath());
    EXPECT_EQ(state_.getSavePath(), project_.dataPath());
    // The grab button follows the state's enabled flag, both at init and later.
    EXPECT_FALSE(child<QPushButton>("grab_b")->isEnabled());
    state_.setEnabled(true);
    EXPECT_TRUE(child<QPushButton>("grab_b")->isEnabled());
}

// The cases run in order on one form, so each sees the changes of those before it; for example,
// the sequence case leaves the fps field enabled for the check after the loop.
TEST_F(VideoGrabberFormTest, Controls_WriteIntoTheStateAndFollowIt)
{
    struct Case
    {
        const char *name;
        std::function<void(VideoGrabberFormTest &)> control;
        std::function<bool(const S &)> stored;
    };
    const Case cases[] = {
        {"sequence", [](VideoGrabberFormTest &t) { t.child<QRadioButton>("sequence_rb")->setChecked(true); },
         [](const S &s) { return s.getMode() == S::Sequence; }},
        {"fps after editing", [](VideoGrabberFormTest &t) {
             // setText alone stores nothing; fps is written to the state only on editingFinished,
             // so the signal is emitted by hand.
             t.child<QLineEdit>("fps_le")->setText("24.5");
             emit t.child<QLineEdit>("fps_le")->editingFinished();
         },
         [](const S &s) { return s.getFps() == 24.5f; }},
        {"fps typed with a comma, shown with the point after editing", [](VideoGrabberFormTest &t) {
             // Typed as a user would, after selecting the old text: the comma is read as a decimal
             // point, 29.97 is stored and the field is rewritten with the point.
             QLineEdit *fps = t.child<QLineEdit>("fps_le");
             fps->selectAll();
             QTest::keyClicks(fps, "29,97");
             emit fps->editingFinished();
         },
         [this](const S &s) { return s.getFps() == 29.97f && child<QLineEdit>("fps_le")->text() == "29.97"; }},
        {"warm-up", [](VideoGrabberFormTest &t) { t.child<QLineEdit>("warmup_le")->setText("12"); },
         [](const S &s) { return s.getWarmupFrames() == 12; }},
        {"width", [](VideoGrabberFormTest &t) { t.child<QLineEdit>("width_le")->setText("800"); },
         [](const S &s) { return s.getWidth() == 800; }},
        {"unparsable height reads 0, stored as 1", [](VideoGrabberFormTest &t) {
             // 720 first makes the state's height differ from 0. The request 0 read from "abc"
             // then counts as a change and is clamped to 1; from 0 it would be ignored.
             t.child<QLineEdit>("height_le")->setText("720");
             t.child<QLineEdit>("height_le")->setText("abc");
         },
         [](const S &s) { return s.getHeight() == 1; }},
        {"anti-aliasing", [](VideoGrabberFormTest &t) { t.child<ComboBox>("aa_cb")->setCurrentIndex(2); },
         [](const S &s) { return s.getAntialiasing() == S::X4; }},
        {"format", [](VideoGrabberFormTest &t) { t.child<ComboBox>("format_cb")->setCurrentIndex(6); },
         [](const S &s) { return s.getFormat() == S::Dds10 && s.isHdrColor(); }},
        {"alpha", [](VideoGrabberFormTest &t) { t.child<QCheckBox>("alpha_mask_chb")->setChecked(true); },
         [](const S &s) { return s.isAlphaMask(); }},
        {"camera", [](VideoGrabberFormTest &t) { t.child<ComboBox>("camera_cb")->setCurrentText("cam1"); },
         [](const S &s) { return s.getCameraName() == "cam1"; }},
    };
    // Each case touches a control and then checks the value the state holds.
    for (const Case &c : cases) {
        c.control(*this);
        EXPECT_TRUE(c.stored(state_)) << c.name;
    }
    // Format index 6 (Dds10) turned HDR on, hence the 16-bit label.
    EXPECT_TRUE(child<QLineEdit>("fps_le")->isEnabled());
    EXPECT_EQ(child<QLabel>("bit_per_channel_l")->text(), "16 bit per channel");

    // Now the other direction: state setters must update the widgets.
    state_.setMode(S::Single);
    state_.setFps(12.0f);
    state_.setWarmupFrames(3);
    state_.setWidth(320);
    state_.setAntialiasing(S::X2);
    state_.setFormat(S::Jpg);
    EXPECT_TRUE(child<QRadioButton>("single_shot_rb")->isChecked());
    EXPECT_EQ(child<QLineEdit>("fps_le")->text(), "12.00");
    EXPECT_EQ(child<QLineEdit>("warmup_le")->text(), "3");
    EXPECT_EQ(child<QLineEdit>("width_le")->text(), "320");
    // X2 shows at combo index 1 and Jpg at index 2, the format index matching the enum value.
    EXPECT_EQ(child<ComboBox>("aa_cb")->currentIndex(), 1);
    EXPECT_EQ(child<ComboBox>("format_cb")->currentIndex(), 2);
    // Choosing Jpg cleared the alpha mask set earlier in the cases and disabled the box.
    EXPECT_FALSE(child<QCheckBox>("alpha_mask_chb")->isEnabled()) << "jpg holds no alpha";
    EXPECT_FALSE(child<QCheckBox>("alpha_mask_chb")->isChecked());
    EXPECT_EQ(child<QLabel>("bit_per_channel_l")->text(), "8 bit per channel");
    state_.setFormat(S::Png);
    EXPECT_TRUE(child<QCheckBox>("alpha_mask_chb")->isEnabled());

    const QString renders = project_.dataPath() + "renders";
    state_.setSavePath(renders);
    EXPECT_EQ(child<QLineEdit>("save_path_le")->text(), renders);
    // The directory dialog titled "Save path" is answered with /tmp/frames, and the click must
    // store that path in the state.
    dialogs_.expect(Kind::OpenDirectory, "Save path").answerPath("/tmp/frames");
    child<QToolButton>("save_path_b")->click();
    EXPECT_EQ(state_.getSavePath(), "/tmp/frames");
}

// The state's current camera is listed first, then the others. After a refresh that no longer
// finds it, the first remaining name is chosen and written back to the state.
TEST_F(VideoGrabberFormTest, Cameras_CurrentFirstAVanishedOneGivesWay)
{
    state_.setCameraName(QStringLiteral("cam1"));
    ComboBox *cameras = child<ComboBox>("camera_cb");
    QStringList items;
    for (int i = 0; i < cameras->count(); ++i)
        items.append(cameras->itemText(i));
    EXPECT_EQ(items, (QStringList{"cam1", "Editor Camera", "Game Camera"}));

    // Renaming the node in the world removes cam1 from the cameras a refresh will find.
    Korvane::World::getNodeByName("cam1")->setName("overview");
    child<QToolButton>("update_cameras_tb")->click();
    EXPECT_EQ(cameras->currentText(), "Editor Camera");
    EXPECT_EQ(state_.getCameraName(), "Editor Camera");
}

TEST_F(VideoGrabberFormTest, Track_ShowsThePathOfItsRuntime)
{
    // Builds each GUID from a fixed prefix and a per-case tail, so the cases differ only in their
    // last characters.
    const auto guid = [](const char *tail) {
        Korvane::KGUID g;
        g.setString((QByteArray("5c0000000000000000000000000000000000") + tail).constData());
        return g;
    };
    QLineEdit *track = child<QLineEdit>("track_le");
    const struct
    {
        const char *tail;
        const char *shown;
    } cases[] = {
        {"a060", "tracks/fly.track"}, // the asset stands for its file, its source runtime
        {"b060", "tracks/fly.track"}, // that runtime itself
        {"f060", ""},                 // no runtime of the project
    };
    // The track field follows setTrackGUID directly, with no refresh in between.
    for (const auto &c : cases) {
        state_.setTrackGUID(guid(c.tail));
        EXPECT_EQ(track->text(), QString::fromLatin1(c.shown)) << c.tail;
    }
}

// Runs without the fixture: there is no asset manager, viewport or engine window to take a
// resolution from, so the reset falls back to zero.
TEST(VideoGrabberFormResetTest, ResolutionReset_WithoutViewportOrEngineWindow_Zeros)
{
    S state(nullptr);
    VideoGrabberForm form(&state, nullptr, nullptr, nullptr);
    form.init();
    form.show();
    form.findChild<QLineEdit *>("width_le")->setText("640");
    // The reset asks for 0x0. Width 0 differs from 640 and is clamped to 1, while height was
    // already 0, so its request is no change.
    form.findChild<QToolButton *>("resolution_reset_b")->click();
    // The state keeps at least one pixel and shows it again.
    EXPECT_EQ(form.findChild<QLineEdit *>("width_le")->text(), "1");
    EXPECT_EQ(state.getWidth(), 1);
    EXPECT_EQ(form.findChild<QLineEdit *>("height_le")->text(), "0") << "unchanged from 0: nothing to clamp";
}

// The cases sit on either side of the limit: 3840x2160 without anti-aliasing passes, while
// 3841x2160 or more anti-aliasing asks first.
TEST_F(VideoGrabberFormTest, Grab_LargeCapturesAskFirst)
{
    struct Case
    {
        int width, height;
        S::AA aa;
        bool asks;
    } const cases[] = {
        {1920, 1080, S::X2, false}, {1920, 1080, S::X4, true}, {3840, 2160, S::None, false}, {3841, 2160, S::None, true}};
    // A camera that exists in the world, so the state does not refuse the start for a missing
    // player.
    state_.setCameraName(QStringLiteral("cam1"));
    form();
    state_.setEnabled(true);
    for (const Case &c : cases) {
        state_.setWidth(c.width);
        state_.setHeight(c.height);
        state_.setAntialiasing(c.aa);
        // Made after the size is set, so it counts only the state change the click causes.
        QSignalSpy states(&state_, &S::stateChanged);
        // The warning is declined in the asking cases; the state must then stay Idle without a
        // single stateChanged.
        if (c.asks)
            dialogs_.expect(Kind::Modal, "Warning").answer(QMessageBox::No);
        child<QPushButton>("grab_b")->click();
        EXPECT_EQ(state_.getState(), c.asks ? S::Idle : S::StartRequested) << c.width << "x" << c.height;
        EXPECT_EQ(states.count(), c.asks ? 0 : 1) << "declined before the state left Idle";
        // Back to Idle so the next case's click can start again.
        state_.setState(S::Idle);
    }
    // The last loop case left 3841x2160; with X4 it asks again, and answering Yes lets the grab
    // start.
    dialogs_.expect(Kind::Modal, "Warning").answer(QMessageBox::Yes);
    state_.setAntialiasing(S::X4);
    child<QPushButton>("grab_b")->click();
    EXPECT_EQ(state_.getState(), S::StartRequested);
}

// A single shot shows no progress window, and on Saved it writes the status line and the log. A
// sequence shows a modal progress window that follows the frame counter and aborts to Idle. A
// failure opens a non-modal error box.
TEST_F(VideoGrabberFormTest, Capture_ProgressOnlyForSequencesAndTheOutcomeShown)
{
    form();
    state_.setState(S::Grabbing);
    EXPECT_FALSE(progress()) << "single shots have no progress window";
    state_.setImageName(QStringLiteral("frame_3.png"));
    // Made just before Saved so only that message is captured; the log text carries one more
    // newline than the label.
    Korvane::testing::LogCapture log;
    state_.setState(S::Saved);
    EXPECT_EQ(child<QLabel>("status_label")->text(), "File saved: frame_3.png\n");
    EXPECT_EQ(log.texts(Korvane::Log::Message), std::vector<std::string>{"File saved: frame_3.png\n\n"});
    state_.setState(S::Idle);

    state_.setMode(S::Sequence);
    state_.setNumFrames(11);
    state_.setCurrentFrame(1);
    state_.setState(S::Grabbing);
    ASSERT_TRUE(progress());
    EXPECT_TRUE(progress()->isModal());
    // Shows the current frame over the number of frames: 1 of 11 here.
    EXPECT_EQ(progress()->findChild<QLabel *>("info_l")->text(), "1 / 11 frames");
    state_.setCurrentFrame(4);
    EXPECT_EQ(progress()->findChild<QProgressBar *>("progress_pb")->value(), 4);
    EXPECT_EQ(progress()->findChild<QLabel *>("info_l")->text(), "4 / 11 frames");
    progress()->findChild<QPushButton *>("abort_b")->click();
    EXPECT_EQ(state_.getState(), S::Idle);
    // The aborted window is removed by deferred deletion, so the events are flushed before
    // checking that it is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(progress());

    state_.setState(S::Saved);
    EXPECT_EQ(child<QLabel>("status_label")->text(), "Sequence saved\n");
    state_.setState(S::Failed);
    QMessageBox *error = shownMessageBox();
    ASSERT_TRUE(error);
    // The image name set for the single shot is still the state's, so the failure names
    // frame_3.png.
    EXPECT_EQ(error->text(), "Cannot save file: frame_3.png");
    EXPECT_FALSE(error->isModal());
    // Closed so that no later lookup finds this box.
    error->close();
}

// Before the first show, the form has only its name, title, Tool flag and size. Init already sets
// what filling the form would give the state. Changes after init reach no widget until the first
// show reads the state.
TEST_F(VideoGrabberFormTest, BeforeTheFirstShow_NoWidgets_InitFixesTheStateAndLaterChangesShowOnceShown)
{
    state_.setCameraName(QStringLiteral("cam1"));
    VideoGrabberForm form(&state_, project_.assetManager(), nullptr, nullptr);
    form.init();
    EXPECT_EQ(form.objectName(), "VideoGrabberForm");
    EXPECT_EQ(form.windowTitle(), "Video Grabber");
    EXPECT_TRUE(form.windowFlags() & Qt::Tool);
    EXPECT_EQ(form.size(), QSize(286, 460));
    // No child widgets exist until show.
    EXPECT_TRUE(form.findChildren<QWidget *>().isEmpty());
    // What filling the form gives the state, it has from init.
    EXPECT_EQ(state_.getSavePath(), project_.dataPath());
    EXPECT_EQ(state_.getCameraName(), "cam1");

    state_.setEnabled(true);
    state_.setMode(S::Sequence);
    state_.setWidth(640);
    state_.setFormat(S::Jpg);
    form.onChangeFps(12.0f); // a state slot of a form not made: its filling shows the state instead
    // The list offered is the one of init, as a form made then would show it.
    Korvane::World::getNodeByName("cam1")->setName("overview");
    EXPECT_TRUE(form.findChildren<QWidget *>().isEmpty());

    form.show();
    EXPECT_TRUE(form.findChild<QPushButton *>("grab_b")->isEnabled());
    EXPECT_TRUE(form.findChild<QRadioButton *>("sequence_rb")->isChecked());
    EXPECT_TRUE(form.findChild<QLineEdit *>("fps_le")->isEnabled());
    // Still 30.00: onChangeFps found no widgets and did not write 12 into the state.
    EXPECT_EQ(form.findChild<QLineEdit *>("fps_le")->text(), "30.00");
    EXPECT_EQ(form.findChild<QLineEdit *>("width_le")->text(), "640");
    EXPECT_EQ(form.findChild<QLineEdit *>("save_path_le")->text(), project_.dataPath());
    EXPECT_EQ(form.findChild<ComboBox *>("format_cb")->currentIndex(), int(S::Jpg));
    EXPECT_FALSE(form.findChild<QCheckBox *>("alpha_mask_chb")->isEnabled());
    ComboBox *cameras = form.findChild<ComboBox *>("camera_cb");
    EXPECT_EQ(cameras->currentText(), "cam1");
    // Three entries: cam1 and the two fixed cameras, as listed at init before the rename.
    EXPECT_EQ(cameras->count(), 3);
    // Filling the widgets on show did not write their defaults back into the state.
    EXPECT_EQ(state_.getMode(), S::Sequence);
    EXPECT_EQ(state_.getWidth(), 640);
    // The refresh sees the renamed world, so cam1 gives way to Editor Camera.
    form.findChild<QToolButton *>("update_cameras_tb")->click();
    EXPECT_EQ(state_.getCameraName(), "Editor Camera");
}

// A capture runs while the form is hidden: the progress window and the error box appear anyway,
// and the status line waits until the form is shown.
TEST_F(VideoGrabberFormTest, BeforeTheFirstShow_ACaptureShowsItsProgressStatusAndError)
{
    VideoGrabberForm form(&state_, project_.assetManager(), nullptr, nullptr);
    form.init();
    const auto progress = [&form] { return form.findChild<VideoGrabberProgress *>(); };

    state_.setMode(S::Sequence);
    state_.setNumFrames(5);
    state_.setCurrentFrame(2);
    state_.setState(S::Grabbing);
    ASSERT_TRUE(progress());
    EXPECT_TRUE(progress()->isVisible());
    EXPECT_EQ(progress()->findChild<QLabel *>("info_l")->text(), "2 / 5 frames");
    // Aborting removes the window through deferred deletion, flushed on the next line.
    progress()->findChild<QPushButton *>("abort_b")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(progress());

    // A single shot, as the shortcut takes it: the status line waits for the form.
    state_.setMode(S::Single);
    state_.setImageName(QStringLiteral("frame_7.png"));
    Korvane::testing::LogCapture log;
    state_.setState(S::Saved);
    EXPECT_EQ(log.texts(Korvane::Log::Message), std::vector<std::string>{"File saved: frame_7.png\n\n"});
    // The failure opens the error box at once, even though the form is hidden.
    state_.setState(S::Failed);
    QMessageBox *error = shownMessageBox();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), "Cannot save file: frame_7.png");
    error->close();

    // The status label does not exist yet.
    EXPECT_EQ(form.findChild<QLabel *>("status_label"), nullptr);
    form.show();
    // The saved message is shown on the first show; the later failure reached only the message
    // box.
    EXPECT_EQ(form.findChild<QLabel *>("status_label")->text(), "File saved: frame_7.png\n");
}

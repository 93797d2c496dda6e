/*
 * Drives VideoGrabberController through engine frames on the sample project. A test sets options
 * on a VideoGrabberState and sets its state to StartRequested. It then iterates until the state is
 * Idle and checks the image files, their imports and the state. The controller reads stored user
 * settings in init and writes them in shutdown, so recreating it with makeController shows what
 * survives. Sequence captures follow a track at a fixed frame rate and single shots take one
 * image; other tests cover bad tracks, failed saves and stored values out of range.
 */
#include <video_grabber/VideoGrabberController.h>

#include <video_grabber/VideoGrabberState.h>

#include "../presenter/PresenterFixture.h"

#include <apps_utils/EditorSystemsInitializer.h>
#include <apps_utils/PrefixedUserSettings.h>

#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>

#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneGame.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using testsupport::Kind;
using S = VideoGrabberState;

namespace {

const Korvane::KGUID FlyTrack = presentertest::showcase("a060");

// Engine arguments that select the software video app, passed to the project fixture.
testsupport::ProjectFixture::Options rendering()
{
    testsupport::ProjectFixture::Options options;
    options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
    return options;
}

// The sample with the editor script and the city loaded, the editor logic and the asset manager
// published, the user settings open, and one controller on a state.
class VideoGrabberControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Everything after this needs the project, and the settings are opened on its data folder
        // before the controller's init reads them.
        ASSERT_TRUE(project_.isValid());
        apps_utils::initializeSettings(editor_settings_, project_.dataPath().toUtf8().constData());
        project_.engine()->addEditorLogic(&logic_);
        depr::g.editor = &logic_;
        depr::g.asset_manager = project_.assetManager();
        // The editor script and the city world give the scene the node cam1 that the state names
        // as its camera.
        ASSERT_TRUE(Korvane::Editor::load("editor2/editor.ypk"));
        ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
        makeController();
        // Small frames keep captures short; later tests change the size and format where those
        // matter.
        state_->setCameraName(QStringLiteral("cam1"));
        state_->setWidth(32);
        state_->setHeight(18);
        state_->setFormat(S::Png);
    }
    void TearDown() override
    {
        // The controller holds a raw pointer to the state, so it goes first; the globals are
        // cleared before the logic is removed from the engine.
        controller_.reset();
        state_.reset();
        depr::g.editor = nullptr;
        depr::g.asset_manager = nullptr;
        project_.engine()->removeEditorLogic(&logic_);
        settings::shutdown();
    }

    void makeController()
    {
        // The old controller is destroyed before its state is replaced, since it points at that
        // state. init then loads the stored settings into the new state, as the settings test
        // shows.
        controller_.reset();
        state_ = std::make_unique<S>(nullptr);
        controller_ = std::make_unique<VideoGrabberController>(state_.get(), nullptr);
        controller_->init();
    }
    // Engine frames until the capture is over; how many it took.
    int runCapture(int limit = 1000)
    {
        // Counts from 1, so the result is the number of iterate calls including the one after
        // which the state is Idle; after limit frames it reports a failure and returns -1.
        for (int frames = 1; frames <= limit; ++frames) {
            project_.iterate();
            if (state_->getState() == S::Idle)
                return frames;
        }
        ADD_FAILURE() << "the capture did not end";
        return -1;
    }
    int startAndRun(S::Mode mode)
    {
        state_->setMode(mode);
        state_->setState(S::StartRequested);
        // Nothing starts until the next engine frame.
        EXPECT_EQ(state_->getState(), S::StartRequested);
        return runCapture();
    }
    // A track of that length moving cam1, imported into the data folder.
    Korvane::KGUID makeTrack(const QString &name, float length)
    {
        const QString path = project_.dataPath() + "tracks/" + name + ".track";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The length fills both the track length and the last key's time, so the camera moves over
        // the whole track.
        file.write(QStringLiteral("<track version=\"2.19.0.3\" length=\"%1\" unit_time=\"1\">\n"
                                  "\t<key time=\"0\" node=\"110\" position=\"0 -8 2\" rotation=\"0.707107 0 0 0.707107\"/>\n"
                                  "\t<key time=\"%1\" node=\"110\" position=\"4 -10 3\" rotation=\"0.707107 0 0 0.707107\"/>\n"
                                  "</track>\n")
                       .arg(length)
                       .toUtf8());
        file.close();
        // importSync returns the GUID the state takes as its track.
        return project_.assetManager()->importSync(path, as::Collection());
    }
    // The frame files of the folder, metas left out.
    static QStringList filesIn(const QString &folder)
    {
        QStringList files;
        for (const QString &name : QDir(folder).entryList({QStringLiteral("frame_*")}, QDir::Files, QDir::Name)) {
            // Import leaves a .meta beside each image in the data folder; those are left out, so
            // the list holds only the frames, sorted by name.
            if (!name.endsWith(QLatin1String(".meta")))
                files.append(name);
        }
        return files;
    }
    QString screenshots() const { return project_.dataPath() + "screenshots"; }

    presentertest::ScratchConfig config_;
    // Declared before the settings, logic, state and controller, so it is built before them and
    // destroyed after them.
    testsupport::ProjectFixture project_{QStringLiteral("Showcase"), rendering()};
    EditorSettings editor_settings_;
    EditorLogic logic_;
    testsupport::ScriptedDialogs dialogs_;
    std::unique_ptr<S> state_;
    std::unique_ptr<VideoGrabberController> controller_;
    // A folder outside the data folder, where frames are written but not imported.
    QTemporaryDir outside_;
};

QStringList frameNames(int from, int to, const char *extension = "png")
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names.append(QStringLiteral("frame_%1.%2").arg(i).arg(QLatin1String(extension)));
    return names;
}

} // namespace

TEST_F(VideoGrabberControllerTest, Sequence_FlyTrackAtTenFps_ElevenFramesImportedThenNumberingGoesOn)
{
    state_->setTrackGUID(FlyTrack);
    state_->setFps(10.0f);
    QSignalSpy started(controller_.get(), &VideoGrabberController::started);
    QSignalSpy stopped(controller_.get(), &VideoGrabberController::stopped);
    project_.iterate(); // idle: stops every update
    stopped.clear();

    startAndRun(S::Sequence);
    // Eleven frames, numbered 0 to 10.
    EXPECT_EQ(state_->getNumFrames(), 11);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(Korvane::Game::getIFps(), -1.0f) << "the fixed frame time is released";
    QStringList names = frameNames(0, 10);
    // Sorted like QDir::Name, which puts frame_10 before frame_2.
    names.sort();
    EXPECT_EQ(filesIn(screenshots()), names);
    for (const QString &name : names) {
        EXPECT_TRUE(QFile::exists(screenshots() + "/" + name + ".meta")) << name.toStdString();
        // A valid GUID shows each frame was imported as an asset.
        EXPECT_TRUE(project_.assetManager()->asset(screenshots() + "/" + name).getGUID().isValid());
    }
    EXPECT_EQ(QImage(screenshots() + "/frame_10.png").size(), QSize(32, 18));

    // A second capture of eleven frames continues after frame_10, so it ends at frame_21.
    startAndRun(S::Sequence);
    EXPECT_TRUE(QFile::exists(screenshots() + "/frame_21.png"));
    EXPECT_FALSE(QFile::exists(screenshots() + "/frame_22.png"));
}

TEST_F(VideoGrabberControllerTest, Sequence_FramesTakenEqualTheFrameCount)
{
    struct Case
    {
        float fps, length;
        int frames;
    } const cases[] = {{30.0f, 10.0f, 301}, {10.0f, 1.0f, 11}, {24.0f, 0.0f, 1}, {7.0f, 1.0f, 8},
                       // Frames at 0, 0.04, ..., 2.48: none after the track's end, all a step apart.
                       {25.0f, 2.5f, 63},
                       // Long tracks: counted, then the capture is stopped.
                       {30.0f, 40000.0f, 1200001}, {60.0f, 36000.0f, 2160001}, {24.0f, 86400.0f, 2073601},
                       {1000.0f, 100000.0f, 100000001}};
    state_->setWidth(8);
    state_->setHeight(4);
    int index = 0;
    for (const Case &c : cases) {
        // Each case writes to its own folder outside the data folder, so its files are counted
        // without imports and no case sees another's frames.
        const QString folder = outside_.filePath(QString::number(index));
        state_->setSavePath(folder);
        state_->setTrackGUID(makeTrack(QStringLiteral("generated_%1").arg(index++), c.length));
        state_->setFps(c.fps);
        // For counts over 1000 only the count is checked after the first frame. Setting Idle then
        // cancels, and runCapture lets the controller finish.
        if (c.frames > 1000) {
            state_->setMode(S::Sequence);
            state_->setState(S::StartRequested);
            project_.iterate();
            EXPECT_EQ(state_->getNumFrames(), c.frames) << c.fps << " fps over " << c.length;
            state_->setState(S::Idle);
            runCapture();
            continue;
        }
        startAndRun(S::Sequence);
        EXPECT_EQ(state_->getNumFrames(), c.frames) << c.fps << " fps over " << c.length;
        EXPECT_EQ(filesIn(folder).size(), c.frames) << c.fps << " fps over " << c.length;
    }
}

TEST_F(VideoGrabberControllerTest, SingleShot_ThirtyFourUpdatesOneFileThenTheNext)
{
    // One single shot takes 34 engine frames from the request to Idle.
    EXPECT_EQ(startAndRun(S::Single), 34);
    EXPECT_EQ(filesIn(screenshots()), QStringList{"frame_0.png"});
    // getImagePath holds the file name without its folder.
    EXPECT_EQ(state_->getImagePath(), QStringLiteral("frame_0.png"));
    EXPECT_TRUE(QFile::exists(screenshots() + "/frame_0.png.meta"));
    EXPECT_EQ(QImage(screenshots() + "/frame_0.png").size(), QSize(32, 18));

    startAndRun(S::Single);
    EXPECT_EQ(filesIn(screenshots()), (QStringList{"frame_0.png", "frame_1.png"}));
}

TEST_F(VideoGrabberControllerTest, SingleShot_OptionsShapeTheSavedImage)
{
    struct Case
    {
        const char *name;
        S::Format format;
        S::AA aa;
        bool alpha;
        int image_format;
    } const cases[] = {
        {"png without alpha", S::Png, S::None, false, Korvane::Image::FORMAT_RGB8},
        {"png with alpha", S::Png, S::None, true, Korvane::Image::FORMAT_RGBA8},
        {"supersampled four times", S::Tga, S::X4, false, Korvane::Image::FORMAT_RGB8},
        {"dds of 10 bits", S::Dds10, S::None, false, Korvane::Image::FORMAT_RGB10A2},
        {"dds of 16 bits", S::Dds16, S::X2, false, Korvane::Image::FORMAT_RGBA16},
        {"exr", S::Exr, S::None, false, -1},
    };
    state_->setWidth(64);
    state_->setHeight(36);
    for (const Case &c : cases) {
        state_->setFormat(c.format);
        state_->setAntialiasing(c.aa);
        state_->setAlphaMask(c.alpha);
        startAndRun(S::Single);
        const QString path = screenshots() + "/" + state_->getImagePath();
        // The extension follows S::formatName of the chosen format.
        EXPECT_TRUE(path.endsWith(S::formatName(c.format))) << c.name;
        const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create(path.toUtf8().constData());
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->getWidth(), 64) << c.name;
        EXPECT_EQ(image->getHeight(), 36) << c.name;
        // -1 leaves the pixel format unchecked for the exr case.
        if (c.image_format >= 0) {
            EXPECT_EQ(image->getFormat(), c.image_format) << c.name;
        }
        EXPECT_TRUE(QFile::exists(path + ".meta")) << c.name << ": imported";
    }
}

TEST_F(VideoGrabberControllerTest, SingleShot_OutsideTheDataFolder_NotImported)
{
    state_->setSavePath(outside_.path());
    startAndRun(S::Single);
    // Only the image is there: no .meta, since nothing outside the data folder is imported.
    EXPECT_EQ(QDir(outside_.path()).entryList(QDir::Files), QStringList{"frame_0.png"});
}

TEST_F(VideoGrabberControllerTest, SingleShot_PathOfAnExistingAsset_Reimported)
{
    startAndRun(S::Single);
    const as::Asset asset = project_.assetManager()->asset(screenshots() + "/frame_0.png");
    ASSERT_TRUE(asset.getGUID().isValid());
    const QString runtime =
        QString::fromUtf8(Korvane::FileSystem::getAbsolutePath(asset.findPRuntime().getGUID()).get());
    ASSERT_TRUE(QFile::exists(runtime));
    QFile old_runtime(runtime);
    ASSERT_TRUE(old_runtime.open(QIODevice::ReadWrite));
    // Back-dating the runtime by a day makes a rewrite visible in its modification time.
    const QDateTime long_ago = QDateTime::currentDateTime().addDays(-1);
    ASSERT_TRUE(old_runtime.setFileTime(long_ago, QFileDevice::FileModificationTime));
    old_runtime.close();
    // The picture went, its asset stayed: the next shot takes the free number and that asset.
    ASSERT_TRUE(QFile::remove(screenshots() + "/frame_0.png"));
    // A new controller and state start the namer afresh, so the free number 0 is found again;
    // camera and format are set again on the new state.
    makeController();
    state_->setCameraName(QStringLiteral("cam1"));
    state_->setFormat(S::Png);
    QSignalSpy added(project_.assetManager(), &as::AssetManager::added);
    startAndRun(S::Single);
    EXPECT_TRUE(QFile::exists(screenshots() + "/frame_0.png"));
    // No added signal: the existing asset is reused and no new one is made.
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(project_.assetManager()->asset(screenshots() + "/frame_0.png").getGUID(), asset.getGUID());
    // A time more than a minute after the back-dated one means the runtime was written again.
    EXPECT_GT(QFileInfo(runtime).lastModified(), long_ago.addSecs(60)) << "the runtime was made again";
}

TEST_F(VideoGrabberControllerTest, SingleFrameGrab_SwitchesToSingleAndNeedsACamera)
{
    state_->setMode(S::Sequence);
    // singleFrameGrab switches a Sequence mode to Single and is grabbing at once, without waiting
    // for a frame.
    controller_->singleFrameGrab();
    EXPECT_EQ(state_->getMode(), S::Single);
    EXPECT_EQ(state_->getState(), S::Grabbing);
    runCapture();
    EXPECT_EQ(filesIn(screenshots()), QStringList{"frame_0.png"});

    state_->setCameraName(QStringLiteral("ground"));
    // With ground as the camera, a warning naming it is shown and the state stays Idle.
    dialogs_.expect(Kind::Warning, "Warning").withText("\"ground\"");
    controller_->singleFrameGrab();
    EXPECT_EQ(state_->getState(), S::Idle);
}

TEST_F(VideoGrabberControllerTest, Sequence_WarmupOfW_RunsWPlusOneSteps)
{
    // A zero-length track gives one frame.
    state_->setTrackGUID(makeTrack(QStringLiteral("still"), 0.0f));
    state_->setSavePath(outside_.path());
    EXPECT_EQ(startAndRun(S::Sequence), 2) << "start, one frame";
    state_->setWarmupFrames(3);
    const int64_t game_frame = Korvane::Game::getFrame();
    // With 3 warm-up frames the capture takes the earlier 2 engine frames, one more, and 4 warm-up
    // steps: 7 in all.
    EXPECT_EQ(startAndRun(S::Sequence), 2 + 1 + 4);
    // Each warm-up step counts a game frame of its own on top of the engine's.
    EXPECT_EQ(Korvane::Game::getFrame() - game_frame, 7 + 4);
}

TEST_F(VideoGrabberControllerTest, Sequence_BadTracks_ToldAndIdle)
{
    QFile::copy(testsupport::dataPath("tracks/broken.track"), project_.dataPath() + "tracks/broken.track");
    const Korvane::KGUID broken =
        project_.assetManager()->importSync(project_.dataPath() + "tracks/broken.track", as::Collection());
    ASSERT_TRUE(broken.isValid());
    state_->setTrackGUID(broken);
    dialogs_.expect(Kind::Warning, "Error")
        .withText("Error grabbing sequence: failed to load track \"tracks/broken.track\"");
    // One engine frame: the error is shown and the state is back to Idle.
    EXPECT_EQ(startAndRun(S::Sequence), 1);

    state_->setTrackGUID(Korvane::KGUID());
    dialogs_.expect(Kind::Warning, "Error").withText("Error grabbing sequence: track not specified");
    EXPECT_EQ(startAndRun(S::Sequence), 1);
    EXPECT_TRUE(filesIn(screenshots()).isEmpty());
}

TEST_F(VideoGrabberControllerTest, SaveFails_FailedThenIdle)
{
    state_->setTrackGUID(FlyTrack);
    state_->setSavePath(outside_.filePath("gone"));
    state_->setMode(S::Sequence);
    state_->setState(S::StartRequested);
    QList<S::State> states;
    // Connected after StartRequested is set, so only the states that follow are recorded.
    QObject::connect(state_.get(), &S::stateChanged, state_.get(), [&states](S::State s) { states.append(s); });
    project_.iterate(); // the folder is made and the namer pointed at it
    // The folder made on the first frame is removed, so the first save then fails.
    ASSERT_TRUE(QDir(outside_.filePath("gone")).removeRecursively());
    Korvane::testing::LogCapture log;
    runCapture();
    // Failed is passed through on the way to Idle.
    EXPECT_EQ(states, (QList<S::State>{S::Grabbing, S::Failed, S::Idle}));
    ASSERT_FALSE(log.texts(Korvane::Log::Message).empty());
    EXPECT_EQ(log.texts(Korvane::Log::Message).front(),
              "VideoGrabber::update: failed to save image to " + outside_.filePath("gone/frame_0.png").toStdString() +
                  "\n");
}

TEST_F(VideoGrabberControllerTest, Settings_RoundTripAndReadRules)
{
    state_->setMode(S::Sequence);
    state_->setTrackGUID(FlyTrack);
    state_->setAntialiasing(S::X2);
    state_->setFormat(S::Dds16);
    state_->setSavePath(project_.dataPath() + "renders/out");
    state_->setFps(24.0f);
    state_->setWarmupFrames(5);
    state_->setWidth(640);
    state_->setHeight(360);
    state_->setAlphaMask(true);
    // shutdown writes the settings that the next controller reads.
    controller_->shutdown();
    EXPECT_STREQ(PrefixedUserSettings(VideoGrabberController::SETTINGS_PREFIX).getString("output_path", "").get(),
                 "renders/out")
        << "a folder of the data folder is stored relative to it";

    makeController();
    EXPECT_EQ(state_->getMode(), S::Sequence);
    EXPECT_EQ(state_->getTrackGUID(), FlyTrack);
    EXPECT_EQ(state_->getCameraName(), "cam1");
    EXPECT_EQ(state_->getAntialiasing(), S::X2);
    EXPECT_EQ(state_->getFormat(), S::Dds8) << "every dds format is stored as \"dds\"";
    EXPECT_EQ(state_->getSavePath(), project_.dataPath() + "renders/out");
    EXPECT_EQ(state_->getFps(), 24.0f);
    EXPECT_EQ(state_->getWarmupFrames(), 5);
    EXPECT_EQ(state_->getWidth(), 640);
    EXPECT_EQ(state_->getHeight(), 360);
    EXPECT_TRUE(state_->isAlphaMask());

    // Unknown names fall back, a vanished player is dropped, a locked relative folder is kept out.
    const QString locked = project_.dataPath() + "locked/";
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(Korvane::FileSystem::addMount(locked.toUtf8().constData(), Korvane::FileSystemMount::ReadOnly));
    {
        PrefixedUserSettings settings(VideoGrabberController::SETTINGS_PREFIX);
        // "SEQUENCE" is not a mode name the controller accepts, so the mode falls back to Single;
        // "gif" falls back to Tga.
        settings.setString("mode", "SEQUENCE");
        settings.setString("format", "gif");
        settings.setString("camera_name", "cam1");
        // A relative path to the folder under the read-only mount.
        settings.setString("output_path", "locked");
    }
    // Renaming the node leaves the stored camera name without a node, so the controller chooses
    // "Editor Camera".
    Korvane::World::getNodeByName("cam1")->setName("overview");
    Korvane::testing::LogCapture log;
    makeController();
    EXPECT_EQ(state_->getMode(), S::Single);
    EXPECT_EQ(state_->getFormat(), S::Tga);
    EXPECT_EQ(state_->getCameraName(), "Editor Camera");
    EXPECT_EQ(state_->getSavePath(), project_.dataPath() + "screenshots");
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              std::vector<std::string>{"VideoGrabber: cannot use the rean-only path \"locked\".\n"});
}

TEST_F(VideoGrabberControllerTest, HostileNumbers_NoConversionOverflows)
{
    // A finite but endless track: more frames than file numbers, which the count stops at.
    state_->setTrackGUID(makeTrack(QStringLiteral("endless"), 1e30f));
    state_->setSavePath(outside_.path());
    state_->setMode(S::Sequence);
    state_->setState(S::StartRequested);
    // One frame computes the frame count, which stops at 2147483646.
    project_.iterate();
    EXPECT_EQ(state_->getNumFrames(), 2147483646);
    // Cancels the capture; runCapture lets it end.
    state_->setState(S::Idle);
    runCapture();

    // Stored numbers the window could not have given are not taken.
    state_->setFps(24.0f);
    state_->setWidth(640);
    state_->setHeight(360);
    state_->setAntialiasing(S::X4);
    controller_->shutdown();
    {
        PrefixedUserSettings settings(VideoGrabberController::SETTINGS_PREFIX);
        settings.setFloat("fps", 1e30f);
        settings.setInt("width", 1000000000);
        settings.setInt("height", -1000000000);
    }
    Korvane::testing::LogCapture log;
    makeController();
    // fps falls back to 30, not the 24 set before shutdown, while antialiasing keeps X4.
    EXPECT_EQ(state_->getFps(), 30.0f);
    EXPECT_EQ(state_->getAntialiasing(), S::X4);
    // Only fps and width are warned about; the negative height reaches the state, which raises it
    // to 1.
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              (std::vector<std::string>{"VideoGrabber: the stored fps 1e+30 is out of range and not used.\n",
                                        "VideoGrabber: the stored width 1e+09 is out of range and not used.\n"}));
    // The stored width of 1e9 is not used, so the width stays within MAX_SIDE.
    EXPECT_LE(state_->getWidth(), S::MAX_SIDE);
    EXPECT_EQ(state_->getHeight(), 1) << "a side below one is raised by the state";
}

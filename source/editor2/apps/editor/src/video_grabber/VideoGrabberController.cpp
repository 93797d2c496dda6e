/*
 * Captures the render of the chosen camera into numbered image files, as one shot or as a frame
 * sequence along an animation track. init fetches the engine script functions, makes the texture
 * and viewport, sets state defaults, applies stored settings and hooks process to the editor's
 * update. On each update process follows the state: it starts or stops a capture, sets the track
 * to the frame's time, renders into texture_ and asks for a read-back. update then converts, saves
 * and imports each image and moves the namer on. runAfterFrames pauses process while a countdown
 * runs, for warm-up frames or for a single shot to settle.
 */
#include <video_grabber/VideoGrabberController.h>

#include <video_grabber/SequenceFrameCount.h>
#include <video_grabber/VideoGrabberState.h>

#include <apps_utils/PrefixedUserSettings.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/Collection.h>
#include <editor_core/assets/ImportParams.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/render/ImageFromRender.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneGame.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWindowManager.h>
#include <korvane/KorvaneWorld.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>

using Korvane::Variable;

namespace {

// Numbers a frame file may have: 0 to one less.
constexpr int MaxFiles = 2147483646;
// Renders of a single shot before it is read back, so the picture settles.
constexpr int SingleShotRenders = 30;

// Lists the name of each format from Tga through Dds16 in enum order, so the namer counts a number
// as used whatever format wrote it.
Korvane::Vector<QString> formatExtensions()
{
    Korvane::Vector<QString> extensions;
    for (int format = VideoGrabberState::Tga; format <= VideoGrabberState::Dds16; ++format)
        extensions.append(QString::fromLatin1(VideoGrabberState::formatName(VideoGrabberState::Format(format))));
    return extensions;
}

// A stored number the window could not have given (a hand-edited or damaged settings file):
// logged, and the current value is kept.
bool isStoredInRange(const char *name, double value, double maximum)
{
    // Only finiteness and the upper bound are checked; NaN and infinity fail std::isfinite.
    if (std::isfinite(value) && value <= maximum)
        return true;
    Korvane::Log::warning("VideoGrabber: the stored %s %g is out of range and not used.\n", name, value);
    return false;
}

void warn(const QString &text)
{
    core::MessageBox::warning(QApplication::activeWindow(), VideoGrabberController::tr("Error"), text, QMessageBox::Ok,
                              QMessageBox::NoButton);
}

} // namespace

VideoGrabberController::VideoGrabberController(VideoGrabberState *state, QObject *parent)
    : QObject(parent)
    , state_(state)
    , namer_(QString::fromLatin1(FILE_PREFIX), formatExtensions(), MaxFiles)
{
}

VideoGrabberController::~VideoGrabberController() = default;

// Without an engine nothing runs and an empty Variable comes back, which reads as 0 in the getInt
// checks further on.
Variable VideoGrabberController::call(const Variable &function)
{
    const Korvane::Engine *engine = Korvane::Engine::get();
    return engine ? engine->runFunction(function) : Variable();
}

Variable VideoGrabberController::call(const Variable &function, const Variable &argument)
{
    const Korvane::Engine *engine = Korvane::Engine::get();
    return engine ? engine->runFunction(function, argument) : Variable();
}

void VideoGrabberController::init()
{
    // Everything below and every later method dereferences state_.
    SOFT_ASSERT(state_);
    call(Variable("VideoGrabber::init"));
    // The handles are looked up once by name and argument count; without an engine they stay empty
    // and each later call gives an empty Variable.
    if (const Korvane::Engine *engine = Korvane::Engine::get()) {
        load_track_ = Variable(engine->getFunctionHandle("VideoGrabber::load_track", 1));
        track_is_loaded_ = Variable(engine->getFunctionHandle("VideoGrabber::track_is_loaded", 0));
        track_set_ = Variable(engine->getFunctionHandle("VideoGrabber::track_set", 1));
        track_get_max_time_ = Variable(engine->getFunctionHandle("VideoGrabber::track_get_max_time", 0));
        track_get_unit_time_ = Variable(engine->getFunctionHandle("VideoGrabber::track_get_unit_time", 0));
        reset_track_ = Variable(engine->getFunctionHandle("VideoGrabber::reset_track", 0));
    }
    texture_ = Korvane::Texture::create();
    viewport_ = Korvane::Viewport::create();
    viewport_->setSkipFlags(Korvane::Viewport::SKIP_BACKGROUND);

    // The main window's render size is only the default: loadSettings runs next and may replace it
    // with stored values.
    const Korvane::Ptr<Korvane::EngineWindow> window = Korvane::WindowManager::getMainWindow();
    const Korvane::Math::ivec2 size = window ? window->getRenderSize() : Korvane::Math::ivec2();
    state_->setWidth(size.x);
    state_->setHeight(size.y);
    state_->setSavePath(core::appendPath(fs::getDataPath(), QStringLiteral("screenshots")));
    loadSettings();
    connectUpdate();
}

void VideoGrabberController::shutdown()
{
    saveSettings();
    call(Variable("VideoGrabber::shutdown"));
}

// Each read falls back to the value already in the state, so a missing key changes nothing.
void VideoGrabberController::loadSettings()
{
    using S = VideoGrabberState;
    const PrefixedUserSettings settings(SETTINGS_PREFIX);
    state_->setMode(S::modeFromName(settings.getString("mode", nullptr).get(), state_->getMode()));
    const Korvane::KGUID track = settings.getGUID("track_asset", state_->getTrackGUID());
    if (Korvane::FileSystem::isFileExist(track))
        state_->setTrackGUID(track);
    // A stored player that is no longer in the world is dropped.
    const QString camera = QString::fromUtf8(settings.getString("camera_name", nullptr).get());
    if (S::cameraNames().contains(camera))
        state_->setCameraName(camera);
    state_->setAntialiasing(S::aaFromName(settings.getString("anti-aliasing", nullptr).get(), state_->getAntialiasing()));
    state_->setFormat(S::formatFromName(settings.getString("format", nullptr).get(), state_->getFormat()));
    const Korvane::String stored_path = settings.getString("output_path", nullptr);
    const QString path = QString::fromUtf8(stored_path.get());
    if (!path.isEmpty()) {
        // A relative stored path was saved relative to the data folder, so it is joined back onto
        // it and kept only if writable.
        if (!QFileInfo(path).isRelative()) {
            state_->setSavePath(path);
        } else {
            const QString absolute = core::appendPath(fs::getDataPath(), path);
            if (fs::isWritable(absolute))
                state_->setSavePath(absolute);
            else
                Korvane::Log::warning("VideoGrabber: cannot use the rean-only path \"%s\".\n", stored_path.get());
        }
    }
    const float fps = settings.getFloat("fps", state_->getFps());
    if (isStoredInRange("fps", double(fps), double(S::MAX_FPS)))
        state_->setFps(fps);
    state_->setWarmupFrames(settings.getInt("warmup", state_->getWarmupFrames()));
    const int width = settings.getInt("width", state_->getWidth());
    if (isStoredInRange("width", width, S::MAX_SIDE))
        state_->setWidth(width);
    const int height = settings.getInt("height", state_->getHeight());
    if (isStoredInRange("height", height, S::MAX_SIDE))
        state_->setHeight(height);
    state_->setAlphaMask(settings.getBool("alpha", state_->isAlphaMask()));
}

void VideoGrabberController::saveSettings() const
{
    using S = VideoGrabberState;
    PrefixedUserSettings settings(SETTINGS_PREFIX);
    settings.setString("mode", S::modeName(state_->getMode()));
    settings.setGUID("track_asset", state_->getTrackGUID());
    settings.setString("camera_name", state_->getCameraName().toUtf8().constData());
    settings.setString("anti-aliasing", S::aaName(state_->getAntialiasing()));
    settings.setString("format", S::formatName(state_->getFormat()));
    // A folder of the data folder is stored relative to it, so the project can move.
    const QString data = fs::getDataPath();
    const QString &path = state_->getSavePath();
    // The data folder prefix is cut off so that loadSettings can join the rest back onto the data
    // folder.
    const QString stored = !data.isEmpty() && path.startsWith(data) ? path.mid(data.size()) : path;
    settings.setString("output_path", stored.toUtf8().constData());
    settings.setFloat("fps", state_->getFps());
    settings.setInt("warmup", state_->getWarmupFrames());
    settings.setInt("width", state_->getWidth());
    settings.setInt("height", state_->getHeight());
    settings.setBool("alpha", state_->isAlphaMask());
}

void VideoGrabberController::connectUpdate()
{
    // Kept in update_connection_ so runAfterFrames can unhook process while its countdown runs.
    if (EditorLogic *logic = depr::g.editor)
        update_connection_ = connect(logic, &EditorLogic::onUpdate, this, &VideoGrabberController::process);
}

void VideoGrabberController::process()
{
    using S = VideoGrabberState;
    // Recomputed on every update, so the state follows a world being loaded or unloaded.
    state_->setEnabled(Korvane::World::isLoaded());
    if (state_->getState() == S::StartRequested && !grab_started_) {
        startGrab();
        return;
    }
    if (state_->getState() == S::Idle) {
        stopGrab();
        return;
    }
    // Without a loaded track a sequence cannot run, so the capture falls back to one shot.
    if (call(track_is_loaded_).getInt() == 0)
        state_->setMode(S::Single);
    if (state_->getMode() == S::Sequence) {
        Korvane::Game::setEnabled(true);
        // Warm-up runs once per capture: process is unhooked for the countdown, the game frame
        // advances on each tick, and warmup_started_ keeps it from starting again when process
        // resumes.
        if (state_->getWarmupFrames() != 0 && !warmup_started_) {
            runAfterFrames(state_->getWarmupFrames(), [] {
                Korvane::Game::setFrame(Korvane::Game::getFrame() + 1);
                Korvane::Game::setEnabled(true);
            });
            warmup_started_ = true;
            return;
        }
        // Frame i at i steps, counted rather than added up: a sum of steps in single precision
        // would drift. A last frame on the track's end may land a rounding error past it.
        time_ = std::min(float(state_->getCurrentFrame() - 1) * step_, max_time_);
        call(track_set_, Variable(time_));
        Korvane::World::updateSpatial();
    }
    bool pending = false;
    if (!grabFrame(pending)) {
        state_->setState(S::Failed);
        stopGrab();
        return;
    }
    // The single shot's countdown was just scheduled, or the frame's image could not be saved
    // and the capture ended with it.
    if (pending || state_->getState() != S::Grabbing)
        return;
    // Frame numbers start at 1; a sequence ends after frame getNumFrames has been grabbed, a
    // single shot after its one frame.
    state_->setCurrentFrame(state_->getCurrentFrame() + 1);
    if (state_->getMode() == S::Single || state_->getCurrentFrame() > state_->getNumFrames()) {
        state_->setState(S::Saved);
        stopGrab();
    }
}

// The state's camera is refreshed first, so a player removed since the last update is noticed.
void VideoGrabberController::singleFrameGrab()
{
    // A capture needs a camera: the same check and message as a request through the state.
    state_->updateCamera();
    if (!state_->getCamera()) {
        state_->setState(VideoGrabberState::StartRequested);
        return;
    }
    state_->setMode(VideoGrabberState::Single);
    startGrab();
}

void VideoGrabberController::startGrab()
{
    using S = VideoGrabberState;
    // started is emitted before the track loads, so a failed load is followed at once by stopped
    // from stopGrab.
    emit started();
    if (state_->getMode() == S::Sequence && !loadTrack()) {
        stopGrab();
        return;
    }
    // Must follow loadTrack: the frame count and step use the max_time_ and unit_time_ it reads.
    applyFrameTime();
    grab_started_ = true;
    warmup_started_ = false;
    single_shot_prepared_ = false;
    state_->setCurrentFrame(1);
    state_->setState(S::Grabbing);
    texture_->clear();
    // The folder is made before the namer turns to it, so the namer finds a folder it can list and
    // write to.
    createOutputDirectory(core::cleanPath(state_->getSavePath()));
    namer_.setDirectory(state_->getSavePath());
}

void VideoGrabberController::stopGrab()
{
    emit stopped();
    grab_started_ = false;
    time_ = 0.0f;
    // The track is sent back to its start so the scene is left as it was before the capture.
    if (call(track_is_loaded_).getInt() == 1)
        call(track_set_, Variable(0.0f));
    state_->setState(VideoGrabberState::Idle);
    // The -1 replaces the fixed frame time that applyFrameTime gave the game.
    Korvane::Game::setIFps(-1.0f);
    // Frames in the background were for the capture only.
    if (Korvane::Engine *engine = Korvane::Engine::get())
        engine->setBackgroundUpdate(0);
    resetTrackTiming();
}

void VideoGrabberController::resetTrackTiming()
{
    call(reset_track_);
    time_ = 0.0f;
    max_time_ = 0.0f;
    // A unit of 1 keeps step_ finite when applyFrameTime runs for a single shot with no track
    // loaded; max_time_ of 0 then gives a frame count of 1.
    unit_time_ = 1.0f;
    step_ = 0.0f;
}

bool VideoGrabberController::loadTrack()
{
    const Korvane::KGUID &track = state_->getTrackGUID();
    if (!Korvane::World::isLoaded() || !track.isValid()) {
        resetTrackTiming();
        warn(tr("Error grabbing sequence: track not specified"));
        return false;
    }
    // The script reports a loaded track with 1; any other value counts as failure and clears the
    // timing.
    if (call(load_track_, Variable(Korvane::FileSystem::guidToPath(track).get())).getInt() == 1) {
        time_ = 0.0f;
        max_time_ = call(track_get_max_time_).getFloat();
        unit_time_ = call(track_get_unit_time_).getFloat();
        // A sequence goes on when the user switches to another program.
        if (Korvane::Engine *engine = Korvane::Engine::get())
            engine->setBackgroundUpdate(1);
        return true;
    }
    resetTrackTiming();
    warn(tr("Error grabbing sequence: failed to load track \"%1\"")
             .arg(QString::fromUtf8(Korvane::FileSystem::getVirtualPath(track).get())));
    return false;
}

void VideoGrabberController::applyFrameTime()
{
    // The floor keeps a rate of 0 or less from dividing by zero.
    const float rate = std::max(state_->getFps(), 0.000001f);
    Korvane::Game::setIFps(1.0f / rate);
    const float frame_time = Korvane::Game::getIFps();
    // The step is in track units, the unit process multiplies by the frame index.
    step_ = frame_time / unit_time_;
    // A frame time the engine kept is 1 / rate rounded: the frames are counted at the rate
    // itself, since the rounding, added up over a long track, would gain or lose whole frames.
    // A long track at a high rate can ask for more frames than there are file numbers (and than
    // an int holds): the count stops there.
    const double frames_per_second = frame_time == 1.0f / rate ? double(rate) : 1.0 / double(frame_time);
    state_->setNumFrames(sequenceFrameCount(max_time_, unit_time_, frames_per_second, MaxFiles));
}

// A folder inside the data folder is made through the asset manager, so the asset system knows it;
// any other folder is made directly on disk.
bool VideoGrabberController::createOutputDirectory(const QString &path) const
{
    as::AssetManager *assets = depr::g.asset_manager;
    if (assets && core::isNestedPath(core::cleanPath(fs::getDataPath()), path))
        return assets->hasDir(path) || assets->createDirsRecursively(path);
    return QDir(path).mkpath(QStringLiteral("."));
}

bool VideoGrabberController::grabFrame(bool &pending)
{
    // An empty name means the namer's folder cannot take files, which process turns into Failed.
    const QString path = namer_.fileName(QString::fromLatin1(VideoGrabberState::formatName(state_->getFormat())));
    if (path.isEmpty())
        return false;
    state_->setImageName(core::getBasename(path));
    // Anti-aliasing renders at a power-of-two multiple of the size, e.g. an enum value of 2
    // renders each side four times larger; update resizes back down.
    const int factor = 1 << int(state_->getAntialiasing());
    renderFrame(state_->getWidth() * factor, state_->getHeight() * factor, pending);
    // A pending single shot has no picture to read back yet; the read-back waits for the update
    // after its countdown.
    if (!pending) {
        Korvane::Render::transferTextureToImage(Korvane::MakeCallback(this, &VideoGrabberController::update, path),
                                                texture_);
    }
    return true;
}

void VideoGrabberController::renderFrame(int width, int height, bool &pending)
{
    viewport_->setMode(Korvane::Render::getViewportMode());
    const bool hdr = state_->isHdrColor();
    if (state_->getMode() == VideoGrabberState::Sequence) {
        renderCamera(width, height, hdr);
        return;
    }
    // On the update after the countdown, the single shot's last render is already in texture_, so
    // nothing is rendered again and grabFrame reads it back.
    if (single_shot_prepared_)
        return;
    viewport_->appendSkipFlags(Korvane::Viewport::SKIP_POSTEFFECTS);
    renderCamera(width, height, hdr);
    viewport_->removeSkipFlags(Korvane::Viewport::SKIP_POSTEFFECTS);
    // The shot is rendered again on each tick of the countdown, with adaptation off, so the
    // picture settles before it is read.
    runAfterFrames(SingleShotRenders, [this, width, height, hdr] { renderWithoutAdaptation(width, height, hdr); });
    pending = true;
    single_shot_prepared_ = true;
}

void VideoGrabberController::renderCamera(int width, int height, bool hdr)
{
    const Korvane::Ptr<Korvane::Player> player = state_->getCamera();
    // A camera removed during the capture renders nothing (the viewport logs it).
    viewport_->renderTexture2D(player ? player->getCamera() : Korvane::Ptr<Korvane::Camera>(), texture_, width,
                               height, hdr ? 1 : 0);
}

void VideoGrabberController::renderWithoutAdaptation(int width, int height, bool hdr)
{
    // Both adaptation values are saved and put back after the render, so the scene's own settings
    // survive the shot.
    const float exposure = Korvane::Render::getExposureAdaptation();
    const float white_balance = Korvane::Render::getWhiteBalanceAdaptationTime();
    Korvane::Render::setExposureAdaptation(0.0f);
    Korvane::Render::setWhiteBalanceAdaptationTime(0.0f);
    renderCamera(width, height, hdr);
    Korvane::Render::setExposureAdaptation(exposure);
    Korvane::Render::setWhiteBalanceAdaptationTime(white_balance);
}

// With a count of 0 or less or no editor logic nothing is scheduled and the action never runs.
void VideoGrabberController::runAfterFrames(int count, std::function<void()> action)
{
    EditorLogic *logic = depr::g.editor;
    if (count <= 0 || !logic)
        return;
    // process stays unhooked for the whole countdown, so the capture's state does not move while
    // it runs.
    disconnect(update_connection_);
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto remaining = std::make_shared<int>(count);
    *connection = connect(logic, &EditorLogic::onUpdate, this, [this, connection, remaining, action] {
        action();
        // The old value is compared before the decrement, so the action runs count + 1 times: with
        // a count of 3 it runs at 3, 2, 1 and 0, and process is hooked back after the fourth call.
        if ((*remaining)-- <= 0) {
            disconnect(*connection);
            connectUpdate();
        }
    });
}

void VideoGrabberController::update(Korvane::Ptr<Korvane::Image> image, QString path)
{
    using S = VideoGrabberState;
    // Without an alpha mask the alpha channel is dropped, at the same bit depth.
    if (!state_->isAlphaMask()) {
        if (image->getFormat() == Korvane::Image::FORMAT_RGBA8)
            image->convertToFormat(Korvane::Image::FORMAT_RGB8);
        else if (image->getFormat() == Korvane::Image::FORMAT_RGBA16)
            image->convertToFormat(Korvane::Image::FORMAT_RGB16);
    }
    // A failed resize leaves this frame unsaved and the namer unmoved, but does not end the
    // capture.
    if (state_->getAntialiasing() != S::None &&
        !image->resize(state_->getWidth(), state_->getHeight(), Korvane::Image::FILTER_LINEAR)) {
        Korvane::Log::message("VideoGrabber::update: failed to resize image\n");
        return;
    }
    const QString data = fs::getDataPath();
    const bool in_data = !data.isEmpty() && path.startsWith(data);
    as::AssetManager *assets = depr::g.asset_manager;
    // Looked up before the file is written: a path that already has an asset is reimported further
    // on, a new one is imported.
    const Korvane::KGUID asset = in_data && assets ? assets->asset(path).getGUID() : Korvane::KGUID();
    // The DDS formats get a fixed pixel format of their own; the other formats keep the image's
    // format.
    switch (state_->getFormat()) {
    case S::Dds8:
        image->convertToFormat(Korvane::Image::FORMAT_RGBA8);
        break;
    case S::Dds10:
        image->convertToFormat(Korvane::Image::FORMAT_RGB10A2);
        break;
    case S::Dds16:
        image->convertToFormat(Korvane::Image::FORMAT_RGBA16);
        break;
    default:
        break;
    }
    convertImageFromRender(image);
    if (!image->save(path.toUtf8().constData())) {
        Korvane::Log::message("VideoGrabber::update: failed to save image to %s\n", path.toUtf8().constData());
        state_->setState(S::Failed);
        stopGrab();
        return;
    }
    // The namer moves on only after a save that succeeded, so a failed frame's number is not
    // skipped.
    namer_.nextNumber();
    if (!in_data || !assets)
        return;
    // Only files inside the data folder, with an asset manager present, are reimported or
    // imported.
    if (asset.isValid()) {
        assets->reimportSync(asset, as::Collection());
        return;
    }
    // Frames are pictures of the screen: sampled as sRGB whatever the name's postfix says.
    as::TextureImportParams params = as::TextureImportParams::createFromFile(path);
    params.setSRGB(true);
    as::Collection collection;
    params.toParams(collection);
    assets->importSync(path, collection);
}

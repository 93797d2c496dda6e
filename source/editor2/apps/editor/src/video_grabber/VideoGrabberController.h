#pragma once

#include <video_grabber/ImageSequenceNamer.h>

#include <korvane/KorvaneImage.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneVariable.h>
#include <korvane/KorvaneViewport.h>

#include <QObject>
#include <QString>

#include <functional>

class VideoGrabberState;

// Performs the captures the video grabber's window requests through the shared state: a single
// screenshot of the chosen camera, or an image sequence while the editor script plays a track
// at a fixed frame time. One step per editor update: it renders the camera offscreen at the
// output size times the supersampling, reads the picture back, scales and converts it, saves it
// under the next free number and imports it when it lies in the data folder. It also keeps the
// grabber's settings between runs. GUI thread only.
class VideoGrabberController : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *SETTINGS_PREFIX = "KorvaneEditor/VideoGrabber/";
    static constexpr const char *FILE_PREFIX = "frame_";

    VideoGrabberController(VideoGrabberState *state, QObject *parent);
    ~VideoGrabberController() override;

    // Once, right after construction: the script's side, the render target, the default size
    // (the engine window's) and folder ("screenshots" of the data folder), the saved settings,
    // and the per-update step.
    void init();
    // Once, at the editor's end: the settings are saved and the script's side released.
    void shutdown();

    void loadSettings();
    void saveSettings() const;

signals:
    void started();
    void stopped();

public slots:
    // One capture step; runs on every editor update.
    void process();
    // A single shot now, from the state's camera; without one the user is told and nothing
    // starts.
    void singleFrameGrab();

private:
    void startGrab();
    void stopGrab();
    // The state's track, from the editor script; false, the user told, when there is none.
    bool loadTrack();
    void resetTrackTiming();
    // The fixed frame time of the frame rate, the track step and the number of frames.
    void applyFrameTime();
    bool createOutputDirectory(const QString &path) const;
    // Names, renders and (unless `pending`: the single shot's countdown was just scheduled)
    // reads back one frame; false when no file name can be made.
    bool grabFrame(bool &pending);
    void renderFrame(int width, int height, bool &pending);
    void renderCamera(int width, int height, bool hdr);
    void renderWithoutAdaptation(int width, int height, bool hdr);
    // Runs `action` on each of the next count + 1 updates in place of process(), which then
    // runs again.
    void runAfterFrames(int count, std::function<void()> action);
    void connectUpdate();
    // The read-back of the frame for `path`.
    void update(Korvane::Ptr<Korvane::Image> image, QString path);

    // A script function's result; nothing without an engine.
    static Korvane::Variable call(const Korvane::Variable &function);
    static Korvane::Variable call(const Korvane::Variable &function, const Korvane::Variable &argument);

    VideoGrabberState *state_;
    Korvane::Ptr<Korvane::Texture> texture_;
    Korvane::Ptr<Korvane::Viewport> viewport_;
    bool grab_started_ = false;
    ImageSequenceNamer namer_;
    bool warmup_started_ = false;
    bool single_shot_prepared_ = false;
    // The track time of the frame being taken, the track's length, the track time per frame
    // and the track's time unit.
    float time_ = 0.0f;
    float max_time_ = 0.0f;
    float step_ = 0.0f;
    float unit_time_ = 1.0f;
    Korvane::Variable load_track_;
    Korvane::Variable track_is_loaded_;
    Korvane::Variable track_set_;
    Korvane::Variable track_get_max_time_;
    Korvane::Variable track_get_unit_time_;
    Korvane::Variable reset_track_;
    QMetaObject::Connection update_connection_;
};

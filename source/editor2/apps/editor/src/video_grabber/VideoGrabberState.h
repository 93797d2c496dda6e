#pragma once

#include <editor_core/core/DisableCopyMove.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

#include <QObject>
#include <QString>
#include <QStringList>

// The video grabber's capture settings, run state and progress, shared by its window and its
// controller. Each setter stores and signals only on a change, so the two can follow each
// other's changes without loops.
class VideoGrabberState : public QObject, public DisableCopyMove_::DisableCopyMove
{
    Q_OBJECT

public:
    enum Mode
    {
        Single = 0,
        Sequence = 1,
    };
    enum State
    {
        Idle = 0,
        Failed = 1,
        StartRequested = 2,
        Grabbing = 3,
        Saved = 4,
    };
    // Stored settings may hold any number; a fixed type keeps such a value well-defined until it is
    // checked.
    enum AA : int
    {
        None = 0,
        X2 = 1,
        X4 = 2,
    };
    enum Format : int
    {
        Tga = 0,
        Png = 1,
        Jpg = 2,
        Psd = 3,
        Exr = 4,
        Dds8 = 5,
        Dds10 = 6,
        Dds16 = 7,
    };

    // The camera names that stand for the engine's own players rather than a node of the world.
    static constexpr const char *EDITOR_CAMERA = "Editor Camera";
    static constexpr const char *GAME_CAMERA = "Game Camera";
    // Output pixels a capture may have before the user is asked: those of 3840 x 2160.
    static constexpr qint64 PIXEL_LIMIT = 8294400;
    // The largest frame rate and output side the window takes; four times the side, the
    // supersampled render, still fits an int.
    static constexpr float MAX_FPS = 1000.0f;
    static constexpr int MAX_SIDE = 100000;

    explicit VideoGrabberState(QObject *parent);
    ~VideoGrabberState() override;

    // The names the settings store; the format names are also the files' extensions ("dds" for
    // every dds format).
    static const char *modeName(Mode mode);
    static const char *aaName(AA aa);
    static const char *formatName(Format format);
    // The value whose name is exactly `name` (case matters), else `fallback`; null gives the
    // fallback too. "dds" reads as Dds8.
    static Mode modeFromName(const char *name, Mode fallback);
    static AA aaFromName(const char *name, AA fallback);
    static Format formatFromName(const char *name, Format fallback);

    Mode getMode() const { return mode_; }
    State getState() const { return state_; }
    bool isEnabled() const { return enabled_; }
    const Korvane::KGUID &getTrackGUID() const { return track_guid_; }
    float getFps() const { return fps_; }
    int getWarmupFrames() const { return warmup_frames_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    AA getAntialiasing() const { return antialiasing_; }
    const QString &getSavePath() const { return save_path_; }
    const QString &getImagePath() const { return image_path_; }
    Format getFormat() const { return format_; }
    bool isHdrColor() const { return hdr_color_; }
    bool isAlphaMask() const { return alpha_mask_; }
    int getCurrentFrame() const { return current_frame_; }
    int getNumFrames() const { return num_frames_; }
    const QString &getCameraName() const { return camera_name_; }
    // The player the camera name resolved to last; empty when it named none.
    Korvane::Ptr<Korvane::Player> getCamera() const { return camera_; }

    // The names a camera may be chosen by: the editor's and the game's camera, then every
    // player node of the world, in the world's order.
    static QStringList cameraNames();
    // Resolves the camera name to a player again.
    void updateCamera();
    // Whether the rendered picture (the output size times the supersampling) has more pixels
    // than PIXEL_LIMIT.
    bool exceedsPixelLimit() const;

public slots:
    void setMode(VideoGrabberState::Mode value);
    void setState(VideoGrabberState::State value);
    void setEnabled(bool value);
    void setTrackGUID(const Korvane::KGUID &value);
    void setFps(float value);
    void setWarmupFrames(int value);
    void setWidth(int value);
    void setHeight(int value);
    void setAntialiasing(VideoGrabberState::AA value);
    void setSavePath(const QString &value);
    void setImageName(const QString &value);
    void setFormat(VideoGrabberState::Format value);
    void setAlphaMask(bool value);
    void setCurrentFrame(int value);
    void setNumFrames(int value);
    void setCameraName(const QString &value);

signals:
    void modeChanged(VideoGrabberState::Mode value);
    void stateChanged(VideoGrabberState::State value);
    void enabledChanged(bool value);
    void trackGUIDChanged(const Korvane::KGUID &value);
    void fpsChanged(float value);
    void warmupFramesChanged(int value);
    void widthChanged(int value);
    void heightChanged(int value);
    void antialiasingChanged(VideoGrabberState::AA value);
    void savePathChanged(const QString &value);
    void imagePathChanged(const QString &value);
    void formatChanged(VideoGrabberState::Format value);
    void hdrColorChanged(bool value);
    void alphaMaskChanged(bool value);
    void currentFrameChanged(int value);
    void numFramesChanged(int value);
    void cameraNameChanged(const QString &value);

private:
    // Stores `value` and emits `changed` with it, unless nothing changes.
    template <typename T, typename Signal>
    void assign(T &member, const T &value, Signal changed);

    Mode mode_ = Single;
    State state_ = Idle;
    bool enabled_ = false;
    Korvane::KGUID track_guid_;
    float fps_ = 30.0f;
    int warmup_frames_ = 0;
    int width_ = 0;
    int height_ = 0;
    AA antialiasing_ = None;
    QString save_path_;
    QString image_path_;
    Format format_ = Tga;
    bool hdr_color_ = false;
    bool alpha_mask_ = false;
    int current_frame_ = 0;
    int num_frames_ = 0;
    QString camera_name_ = QString::fromLatin1(EDITOR_CAMERA);
    Korvane::Ptr<Korvane::Player> camera_;
};

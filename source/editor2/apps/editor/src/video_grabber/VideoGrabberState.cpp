#include <video_grabber/VideoGrabberState.h>

VideoGrabberState::VideoGrabberState(QObject *parent)
    : QObject(parent)
{
}

VideoGrabberState::~VideoGrabberState() = default;

template <typename T, typename Signal>
void VideoGrabberState::assign(T &member, const T &value, Signal changed)
{
    if (member == value)
        return;
    member = value;
    emit(this->*changed)(member);
}

void VideoGrabberState::setMode(Mode value)
{
    assign(mode_, value, &VideoGrabberState::modeChanged);
}

void VideoGrabberState::setState(State value)
{
    assign(state_, value, &VideoGrabberState::stateChanged);
}

void VideoGrabberState::setEnabled(bool value)
{
    assign(enabled_, value, &VideoGrabberState::enabledChanged);
}

void VideoGrabberState::setTrackGUID(const Korvane::KGUID &value)
{
    assign(track_guid_, value, &VideoGrabberState::trackGUIDChanged);
}

void VideoGrabberState::setFps(float value)
{
    assign(fps_, value, &VideoGrabberState::fpsChanged);
}

void VideoGrabberState::setWarmupFrames(int value)
{
    assign(warmup_frames_, value, &VideoGrabberState::warmupFramesChanged);
}

void VideoGrabberState::setWidth(int value)
{
    assign(width_, value, &VideoGrabberState::widthChanged);
}

void VideoGrabberState::setHeight(int value)
{
    assign(height_, value, &VideoGrabberState::heightChanged);
}

void VideoGrabberState::setAntialiasing(AA value)
{
    assign(antialiasing_, value, &VideoGrabberState::antialiasingChanged);
}

void VideoGrabberState::setSavePath(const QString &value)
{
    assign(save_path_, value, &VideoGrabberState::savePathChanged);
}

void VideoGrabberState::setImageName(const QString &value)
{
    assign(image_path_, value, &VideoGrabberState::imagePathChanged);
}

void VideoGrabberState::setFormat(Format value)
{
    assign(format_, value, &VideoGrabberState::formatChanged);
    // High dynamic range is a property of the format, never chosen apart from it.
    assign(hdr_color_, format_ == Exr || format_ == Dds10 || format_ == Dds16, &VideoGrabberState::hdrColorChanged);
}

void VideoGrabberState::setAlphaMask(bool value)
{
    assign(alpha_mask_, value, &VideoGrabberState::alphaMaskChanged);
}

void VideoGrabberState::setCurrentFrame(int value)
{
    assign(current_frame_, value, &VideoGrabberState::currentFrameChanged);
}

void VideoGrabberState::setNumFrames(int value)
{
    assign(num_frames_, value, &VideoGrabberState::numFramesChanged);
}

void VideoGrabberState::setCameraName(const QString &value)
{
    assign(camera_name_, value, &VideoGrabberState::cameraNameChanged);
}

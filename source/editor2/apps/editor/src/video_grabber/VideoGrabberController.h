#pragma once

#include <QObject>

class VideoGrabberState;

// Runs the video grabber over its state: the defaults the state starts the session with, and
// the engine script's own shutdown. Touches no engine object before init().
class VideoGrabberController : public QObject
{
    Q_OBJECT

public:
    // The engine script function that releases the grabber's engine side.
    static constexpr const char *SCRIPT_SHUTDOWN = "VideoGrabber::shutdown";

    VideoGrabberController(VideoGrabberState *state, QObject *parent);
    ~VideoGrabberController() override;

    // Once, right after construction: the output size follows the main window and images go
    // to the "screenshots" folder of the data path.
    void init();
    void shutdown();

signals:
    void started();
    void stopped();

private:
    VideoGrabberState *state_;
};

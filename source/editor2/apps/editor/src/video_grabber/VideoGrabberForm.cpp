#include <video_grabber/VideoGrabberForm.h>

// The settings fields over the state, the track browser and the camera list over the viewports
// come with the grabber's own window; until then the window only holds its place.
VideoGrabberForm::VideoGrabberForm(VideoGrabberState * /*state*/, as::AssetManager * /*asset_manager*/,
                                   ViewportManager * /*viewports*/, QWidget *parent)
    : QWidget(parent)
{
    // The window manager knows its windows by object name.
    setObjectName(QStringLiteral("VideoGrabberForm"));
}

VideoGrabberForm::~VideoGrabberForm() = default;

void VideoGrabberForm::init()
{
    setWindowTitle(tr("Video Grabber"));
}

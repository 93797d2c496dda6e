#pragma once

#include <QWidget>

class VideoGrabberState;
class ViewportManager;

namespace as {
class AssetManager;
}

// The video grabber's settings window, toggled through the window manager.
class VideoGrabberForm : public QWidget
{
    Q_OBJECT

public:
    VideoGrabberForm(VideoGrabberState *state, as::AssetManager *asset_manager, ViewportManager *viewports,
                     QWidget *parent);
    ~VideoGrabberForm() override;

    // Once, after construction.
    void init();
};

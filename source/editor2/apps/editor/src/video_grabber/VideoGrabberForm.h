#pragma once

#include <video_grabber/VideoGrabberState.h>

#include <korvane/KorvaneGUID.h>

#include <QBasicTimer>
#include <QWidget>

#include <memory>

class VideoGrabberProgress;
class ViewportManager;

namespace as {
class AssetManager;
}

namespace Ui {
class VideoGrabberForm;
}

// The video grabber's tool window. It keeps no settings of its own: every control writes into
// the shared state and every change of the state shows in the controls. Grab only asks the
// state to start; the form then follows the capture: the progress window of a sequence, a
// status line after a save, an error box after a failed one.
class VideoGrabberForm : public QWidget
{
    Q_OBJECT

public:
    VideoGrabberForm(VideoGrabberState *state, as::AssetManager *asset_manager, ViewportManager *viewports,
                     QWidget *parent);
    ~VideoGrabberForm() override;

    // Once: wires the form to the state and fills it.
    void init();

public slots:
    void onChangeMode(VideoGrabberState::Mode mode);
    void onChangeFps(float fps);
    void onChangeTrack(const Korvane::KGUID &guid);
    void onChangeWarmup(int frames);
    void onChangeWidth(int width);
    void onChangeHeight(int height);
    void onChangeAntialiasing(VideoGrabberState::AA aa);
    void onChangeSavePath(const QString &path);
    void onChangeFormat(VideoGrabberState::Format format);
    void onChangeHdrColor(bool hdr);
    void onChangeAlphaMask(bool alpha);
    void onChangeState(VideoGrabberState::State state);
    void onGrabPressed();
    void onAntialiasingChanged(int index);
    void onFormatChanged(int index);
    void onAlphaMaskChanged(int check_state);
    void onModeChanged();
    void on_track_b_clicked();
    void on_save_path_b_clicked();
    void on_resolution_reset_b_clicked();
    // Offers the state's camera names, keeping the current one first and selected.
    void updateAvailableCameras();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    VideoGrabberState *state_;
    as::AssetManager *asset_manager_;
    ViewportManager *viewports_;
    std::unique_ptr<Ui::VideoGrabberForm> ui_;
    VideoGrabberProgress *progress_ = nullptr;
    QBasicTimer status_timer_;
};

#pragma once

#include <video_grabber/VideoGrabberState.h>

#include <korvane/KorvaneGUID.h>

#include <QBasicTimer>
#include <QStringList>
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
//
// The form's widgets are made when the window is first shown (or a call needs them), filled
// from the state then: the editor makes the window at start, and few sessions open it. Until
// then the state's changes are left to that filling, while a capture's progress window, status
// line and error box work as ever.
class VideoGrabberForm : public QWidget
{
    Q_OBJECT

public:
    VideoGrabberForm(VideoGrabberState *state, as::AssetManager *asset_manager, ViewportManager *viewports,
                     QWidget *parent);
    ~VideoGrabberForm() override;

    // Once: follows the state, and gives it at once what the form's first filling would: the
    // data folder when it has no folder, and a camera that exists.
    void init();

    void setVisible(bool visible) override;

public slots:
    // onChangeMode to onChangeAlphaMask show the state's values; a form not made yet leaves them
    // to its filling.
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
    // Makes the widgets once, wires them to the state and fills them from it.
    void ensureForm();
    void connectControls();
    void fillFromState();
    // The camera chosen in the list, or the state's before any list was offered.
    QString currentCamera() const;
    void showCameras(const QStringList &cameras);
    void showStatus(const QString &text);

    VideoGrabberState *state_;
    as::AssetManager *asset_manager_;
    ViewportManager *viewports_;
    std::unique_ptr<Ui::VideoGrabberForm> ui_;
    VideoGrabberProgress *progress_ = nullptr;
    QBasicTimer status_timer_;
    // The cameras offered, the current one first, until the list that shows them is made.
    QStringList offered_cameras_;
    // The status line's text, also while the form is not made.
    QString status_;
};

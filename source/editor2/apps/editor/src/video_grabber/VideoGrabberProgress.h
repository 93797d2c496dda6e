#pragma once

#include <QWidget>

#include <memory>

class VideoGrabberState;

namespace Ui {
class VideoGrabberProgress;
}

// The application-modal window that shows a sequence capture's frames and aborts it.
class VideoGrabberProgress : public QWidget
{
    Q_OBJECT

public:
    // Shows itself at once; the number of frames is the state's at this moment.
    VideoGrabberProgress(VideoGrabberState *state, QWidget *parent);
    ~VideoGrabberProgress() override;

private slots:
    void onProgressChanged();
    void on_abort_b_clicked();

private:
    std::unique_ptr<Ui::VideoGrabberProgress> ui_;
    VideoGrabberState *state_;
};

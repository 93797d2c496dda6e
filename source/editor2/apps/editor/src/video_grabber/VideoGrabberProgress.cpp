/*
 * Shows and lets the user abort a sequence capture, as a window the form creates on Grabbing and
 * deletes on Idle. The bar's maximum is the state's frame count when the window is built. The
 * current frame comes through currentFrameChanged, and Abort only sets the state to Idle.
 */
#include <video_grabber/VideoGrabberProgress.h>

#include "ui_VideoGrabberProgress.h"

#include <video_grabber/VideoGrabberState.h>

#include <QWindow>

VideoGrabberProgress::VideoGrabberProgress(VideoGrabberState *state, QWidget *parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::VideoGrabberProgress>())
    , state_(state)
{
    ui_->setupUi(this);
    setWindowTitle(tr("Grabbing..."));
    setWindowModality(Qt::ApplicationModal);
    // Locks the window at the size setupUi gave it.
    setFixedSize(size());
    setWindowFlags(Qt::Tool);
    show();
    if (QWindow *window = windowHandle())
        window->requestActivate();
    ui_->progress_pb->setMinimum(0);
    // Set once, so later frame count changes do not move the maximum; the label's total reads this
    // maximum as well.
    ui_->progress_pb->setMaximum(state_->getNumFrames());
    connect(state_, &VideoGrabberState::currentFrameChanged, this, &VideoGrabberProgress::onProgressChanged);
    onProgressChanged();
}

VideoGrabberProgress::~VideoGrabberProgress() = default;

void VideoGrabberProgress::onProgressChanged()
{
    ui_->info_l->setText(tr("%1 / %2 frames").arg(state_->getCurrentFrame()).arg(ui_->progress_pb->maximum()));
    ui_->progress_pb->setValue(state_->getCurrentFrame());
}

void VideoGrabberProgress::on_abort_b_clicked()
{
    // The form reacts to Idle by deleting this window later.
    state_->setState(VideoGrabberState::Idle);
}

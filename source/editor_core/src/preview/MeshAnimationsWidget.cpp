/*
 * Shows a mesh animation's frame count and a slider over its frames, with a label naming the frame
 * the slider is on.
 */
#include <editor_core/preview/MeshAnimationsWidget.h>

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

MeshAnimationsWidget::MeshAnimationsWidget(const Korvane::Ptr<Korvane::MeshAnimation> &animation, const QString &title,
                                           QWidget *parent)
    : QWidget(parent)
    , animation_(animation)
    , frames_(new QLabel(this))
    , frame_(new QLabel(this))
    , slider_(new QSlider(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("MeshAnimationsWidget"));
    setWindowTitle(title);
    // A null animation counts as zero frames.
    const int count = animation_ ? animation_->getNumFrames() : 0;
    frames_->setText(tr("Frames: %1").arg(count));
    // The range is 0 to count − 1, for example 0..9 for 10 frames. With no frames it clamps to
    // 0..0 instead of 0..-1.
    slider_->setRange(0, qMax(0, count - 1));
    connect(slider_, &QSlider::valueChanged, this, &MeshAnimationsWidget::showFrame);
    // The slider already sits at 0 and emits nothing, so the label is set here by hand.
    showFrame(0);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frames_);
    layout->addWidget(slider_);
    layout->addWidget(frame_);
    resize(360, 120);
}

int MeshAnimationsWidget::currentFrame() const
{
    return slider_->value();
}

void MeshAnimationsWidget::showFrame(int frame)
{
    frame_->setText(tr("Frame %1").arg(frame));
}

/*
 * A busy indicator of twelve dots on a circle. Between start and stop, timer_ runs the step every
 * stepMs, moving the brightest dot one place and repainting.
 */
#include <editor_core/widgets/ProcessingSpinnerWidget.h>

#include <QPainter>

namespace {

const int dotCount = 12;
const int stepMs = 80;
const int side = 24;

} // namespace

ProcessingSpinnerWidget::ProcessingSpinnerWidget(QWidget *parent)
    : QWidget(parent)
    , timer_([this] {
        // Wraps from 11 back to 0.
        step_ = (step_ + 1) % dotCount;
        update();
    })
{
    // Fixed at side × side, so layouts never stretch the circle.
    setFixedSize(sizeHint());
}

void ProcessingSpinnerWidget::start()
{
    timer_.callEach(stepMs);
}

void ProcessingSpinnerWidget::stop()
{
    timer_.cancel();
}

QSize ProcessingSpinnerWidget::sizeHint() const
{
    return {side, side};
}

void ProcessingSpinnerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.setPen(Qt::NoPen);
    // 24 / 2 − 3 = 9, so dots of radius 2 reach at most 11 pixels out and stay inside the widget.
    const double radius = side / 2.0 - 3.0;
    for (int i = 0; i < dotCount; ++i) {
        // Dots behind the brightest one fade out, like a trail.
        const int age = (step_ - i + dotCount) % dotCount;
        QColor color(Qt::white);
        // With step_ = 3, dot 3 has age 0 and full opacity, dot 2 has age 1 (alpha 11/12), and dot
        // 4 has age 11 (alpha 1/12).
        color.setAlphaF(1.0 - age / double(dotCount));
        painter.setBrush(color);
        painter.save();
        painter.rotate(360.0 * i / dotCount);
        painter.drawEllipse(QPointF(0.0, -radius), 2.0, 2.0);
        painter.restore();
    }
}

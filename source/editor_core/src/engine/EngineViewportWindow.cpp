/*
 * A top-level window that shows the last picture handed to it, stretched over the whole window, or
 * a note while it has none. It reports its size in device pixels on each resize and signals when
 * it is closed, so its owner can match the engine's render size and track whether it is shown.
 */
#include <editor_core/engine/EngineViewportWindow.h>

#include <QCloseEvent>
#include <QPainter>

namespace {

constexpr QSize INITIAL_SIZE(640, 360);

} // namespace

EngineViewportWindow::EngineViewportWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("engine_viewport"));
    setWindowTitle(tr("Engine Viewport"));
    // The picture covers the whole window: nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(INITIAL_SIZE);
}

void EngineViewportWindow::setPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

QSize EngineViewportWindow::renderSize() const
{
    // The logical size times the scale factor: 640×360 at 1.5 gives 960×540.
    return size() * devicePixelRatioF();
}

void EngineViewportWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!picture_.isNull()) {
        // The picture is scaled to the window whatever its own size.
        painter.drawImage(rect(), picture_);
        return;
    }
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, tr("Waiting for the engine's picture"));
}

void EngineViewportWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit renderSizeChanged(renderSize());
}

void EngineViewportWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closed();
}

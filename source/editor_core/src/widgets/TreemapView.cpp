/*
 * A frameless view without scroll bars that stretches the whole scene over the viewport and adds
 * rubber-band selection. A left press marks a possible drag. Moving past the drag distance shows
 * the band and selects every item it touches. Ctrl held at the press adds to the selection, and
 * the release hides the band.
 */
#include <editor_core/widgets/TreemapView.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRubberBand>

namespace widgets {

TreemapView::TreemapView(QWidget *parent)
    : QGraphicsView(parent)
    , band_(new QRubberBand(QRubberBand::Rectangle, viewport()))
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    band_->hide();
}

void TreemapView::fitScene()
{
    // IgnoreAspectRatio scales x and y separately, so cells fill the viewport; TreemapRect paints
    // in device pixels to undo that stretch for text and icons.
    if (scene())
        fitInView(sceneRect(), Qt::IgnoreAspectRatio);
}

void TreemapView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fitScene();
}

void TreemapView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    fitScene();
}

void TreemapView::mousePressEvent(QMouseEvent *event)
{
    QGraphicsView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        press_ = event->pos();
        // Ctrl is read only at the press; changing it mid-drag has no effect.
        adding_ = event->modifiers() & Qt::ControlModifier;
    }
}

void TreemapView::mouseMoveEvent(QMouseEvent *event)
{
    // Before the band shows, small moves under the drag distance go to the base view as normal;
    // once it is visible, every move updates it.
    if (pressed_ && (band_->isVisible() || (event->pos() - press_).manhattanLength() >= QApplication::startDragDistance())) {
        selectInBand(event->pos());
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void TreemapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = false;
        band_->hide();
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void TreemapView::selectInBand(const QPoint &to)
{
    // normalized so dragging up or left still gives a positive rectangle.
    const QRect band = QRect(press_, to).normalized();
    band_->setGeometry(band);
    band_->show();
    if (!scene())
        return;
    QPainterPath area;
    // Grown by one pixel so the band's last row and column are included, then mapped into scene
    // coordinates through the stretched transform.
    area.addPolygon(mapToScene(band.adjusted(0, 0, 1, 1)));
    area.closeSubpath();
    scene()->setSelectionArea(area, adding_ ? Qt::AddToSelection : Qt::ReplaceSelection, Qt::IntersectsItemShape,
                              viewportTransform());
}

} // namespace widgets

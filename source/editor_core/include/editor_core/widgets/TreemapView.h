#pragma once

#include <QGraphicsView>
#include <QPoint>

class QRubberBand;

namespace widgets {

// Shows a treemap scene stretched over the whole view, refitted on every resize. A click selects
// one rectangle and Ctrl-click adds or removes one. Since rectangles cover the whole scene, a
// drag with the left button, wherever it starts, selects with a rubber band: the rectangles it
// touches replace the selection, or join it when Ctrl was held at the press.
class TreemapView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit TreemapView(QWidget *parent = nullptr);

    // Fits the scene rectangle to the viewport again.
    void fitScene();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void selectInBand(const QPoint &to);

    QRubberBand *band_ = nullptr;
    QPoint press_;
    bool pressed_ = false;
    bool adding_ = false;
};

} // namespace widgets

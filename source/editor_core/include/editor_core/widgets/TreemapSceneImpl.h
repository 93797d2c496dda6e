#pragma once

#include <editor_core/widgets/TreemapView.h>

#include <korvane/KorvaneVector.h>

#include <QGraphicsScene>
#include <QPointer>

namespace widgets {

class TreemapRect;

// The graphics scene of a treemap. Its owner keeps the rectangle vector in step with the
// rectangles it adds (one slot per item, null for an item without a rectangle); the scene reads
// it, never changes it. Rectangles are only added and cleared whole, never moved, so the scene
// keeps no spatial index: building one for a hundred thousand rectangles costs more than the
// linear searches it would save.
class TreemapSceneImpl : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit TreemapSceneImpl(const Korvane::Vector<TreemapRect *> &rects, QObject *parent = nullptr);

    // Shows this scene in `view` (null: in none).
    void setView(TreemapView *view);
    TreemapView *view() const { return view_; }

    const Korvane::Vector<TreemapRect *> &rects() const { return rects_; }

private:
    const Korvane::Vector<TreemapRect *> &rects_;
    QPointer<TreemapView> view_;
};

} // namespace widgets

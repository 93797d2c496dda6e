/*
 * A scene over the given treemap rectangles, without an item index, attached to at most one view
 * at a time.
 */
#include <editor_core/widgets/TreemapSceneImpl.h>


namespace widgets {

TreemapSceneImpl::TreemapSceneImpl(const Korvane::Vector<TreemapRect *> &rects, QObject *parent)
    : QGraphicsScene(parent)
    , rects_(rects)
{
    setItemIndexMethod(NoIndex);
}

void TreemapSceneImpl::setView(TreemapView *view)
{
    if (view_ == view)
        return;
    // The old view is detached only if it still shows this scene; a view that has moved on is left
    // alone.
    if (view_ && view_->scene() == this)
        view_->setScene(nullptr);
    view_ = view;
    if (view_)
        view_->setScene(this);
}

} // namespace widgets

/*
 * Sets a node's world transform as an undoable action. apply saves the local transform first, and
 * undo sets that local transform back; a null node makes both do nothing.
 */
#include <editor_core/undo/SetNodeTransformAction.h>

namespace KorvaneEditor {

SetNodeTransformAction::SetNodeTransformAction(const Korvane::Ptr<Korvane::Node> &node,
                                               const Korvane::Math::dmat4 &world_transform)
    : node_(node)
    , world_transform_(world_transform)
{
}

void SetNodeTransformAction::apply()
{
    if (!node_)
        return;
    previous_ = node_->getTransform();
    node_->setWorldTransform(world_transform_);
}

void SetNodeTransformAction::undo()
{
    if (node_)
        node_->setTransform(previous_);
}

} // namespace KorvaneEditor

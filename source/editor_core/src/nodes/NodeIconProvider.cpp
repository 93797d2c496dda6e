/*
 * Chooses icons from the icon storage. A null node gets an empty icon, a reference node that the
 * hierarchy has open for editing gets the editable-reference icon, and every other node gets the
 * icon of its type.
 */
#include <editor_core/nodes/NodeIconProvider.h>

#include <editor_core/nodes/NodeIconStorage.h>
#include <editor_core/nodes/NodeReferenceControls.h>

namespace nodes {

NodeIconProvider::NodeIconProvider(NodeIconStorage *storage, NodeReferenceControls *reference_controls)
    : storage_(storage)
    , reference_controls_(reference_controls)
{
}

QIcon NodeIconProvider::typeIcon(int type) const
{
    return storage_->typeIcon(type);
}

QIcon NodeIconProvider::nodeIcon(const Korvane::Ptr<Korvane::Node> &node) const
{
    if (!node)
        return QIcon();
    // reference_controls_ may be null; then no node gets the editable-reference icon.
    if (reference_controls_ && reference_controls_->isEditedReferenceFromHierarchy(node))
        return storage_->editableReferenceIcon();
    return storage_->typeIcon(node->getType());
}

} // namespace nodes

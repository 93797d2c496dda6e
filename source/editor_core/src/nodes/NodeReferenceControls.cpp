/*
 * Tracks, by node ID, which reference nodes the hierarchy has opened for editing, and emits
 * editedChanged for each ID whose state changes. When the editor logic shuts a world down, every
 * open ID is dropped and announced.
 */
#include <editor_core/nodes/NodeReferenceControls.h>

#include <editor_core/engine/EditorLogic.h>

#include <utility>

NodeReferenceControls::NodeReferenceControls(EditorLogic *editor_logic, as::AssetManager * /*asset_manager*/,
                                             core::FileCacher * /*file_cacher*/, QObject *parent)
    : QObject(parent)
{
    // Ids are reused by the next world: an open reference must not outlive its own.
    if (editor_logic)
        connect(editor_logic, &EditorLogic::onWorldShutdown, this, &NodeReferenceControls::closeAll);
}

NodeReferenceControls::~NodeReferenceControls() = default;

void NodeReferenceControls::setEditedFromHierarchy(const Korvane::Ptr<Korvane::Node> &node, bool edited)
{
    // Only reference nodes can be marked; null or other node types are ignored.
    if (!node || node->getType() != Korvane::Node::NODE_REFERENCE)
        return;
    const int id = node->getID();
    // Setting a state the ID already has emits nothing, so listeners hear only real changes.
    if (edited_ids_.contains(id) == edited)
        return;
    if (edited)
        edited_ids_.insert(id);
    else
        edited_ids_.remove(id);
    emit editedChanged(id);
}

bool NodeReferenceControls::isEditedReferenceFromHierarchy(const Korvane::Ptr<Korvane::Node> &node) const
{
    return node && edited_ids_.contains(node->getID());
}

void NodeReferenceControls::closeAll()
{
    // The set is emptied before any signal goes out, so a listener that queries it already sees
    // every reference closed.
    const QSet<int> closed = std::exchange(edited_ids_, {});
    for (const int id : closed)
        emit editedChanged(id);
}

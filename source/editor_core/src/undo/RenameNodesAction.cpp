/*
 * Undoable rename of nodes to the names at matching positions. apply saves each current name and
 * then renames; undo renames back in reverse order. Each rename of a live node emits
 * EditorLogic::onNodeRenamed when the editor global is set. A size mismatch is soft-asserted, and
 * the loops stop at the shorter list.
 */
#include <editor_core/undo/RenameNodesAction.h>

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>

#include <korvane/Assert.h>

namespace KorvaneEditor {

using Korvane::Node;
using Korvane::Ptr;
using Korvane::String;

RenameNodesAction::RenameNodesAction(const Korvane::Vector<Ptr<Node>> &nodes, const Korvane::Vector<String> &names)
    : nodes_(nodes)
    , names_(names)
{
    SOFT_ASSERT(nodes_.size() == names_.size());
}

void RenameNodesAction::apply()
{
    previous_.clear();
    for (int i = 0; i < nodes_.size() && i < names_.size(); ++i) {
        // A null node gets an empty previous name, so previous_ stays aligned with nodes_; rename
        // skips null nodes.
        previous_.append(String(nodes_[size_t(i)] ? nodes_[size_t(i)]->getName() : ""));
        rename(nodes_[size_t(i)], names_[size_t(i)]);
    }
}

void RenameNodesAction::undo()
{
    // previous_ only covers the pairs that apply handled, so each i is a valid index into nodes_.
    for (int i = previous_.size(); i-- > 0;)
        rename(nodes_[size_t(i)], previous_[size_t(i)]);
}

void RenameNodesAction::rename(const Ptr<Node> &node, const String &name)
{
    if (!node)
        return;
    node->setName(name.get());
    if (EditorLogic *logic = depr::g.editor)
        emit logic->onNodeRenamed(node->getID());
}

} // namespace KorvaneEditor

/*
 * Flattens node trees into one list in depth-first preorder: each root, then its reference target
 * when references are followed, then its children. A set of raw pointers keeps each node once and
 * stops cycles through references.
 */
#include <editor_core/nodes/FlattenHierarchy.h>

#include <korvane/KorvaneHash.h>

namespace core::utils {

namespace {

class Flattener
{
public:
    explicit Flattener(VisitNodesMode mode)
        : mode_(mode)
    {
    }

    void visit(const Korvane::Ptr<Korvane::Node> &node)
    {
        if (!node || seen_.contains(node.raw()))
            return;
        seen_.insert(node.raw());
        nodes_.append(node);
        if (mode_ == VisitNodesMode::WithReferences) {
            // Only a node that converts to NodeReference has a target. The target's subtree comes
            // before the node's own children: reference R with child C pointing at T gives R, T,
            // C.
            if (const Korvane::Ptr<Korvane::NodeReference> reference{node})
                visit(reference->getReference());
        }
        for (int i = 0; i < node->getNumChildren(); ++i)
            visit(node->getChild(i));
    }

    Korvane::Vector<Korvane::Ptr<Korvane::Node>> take() { return std::move(nodes_); }

private:
    VisitNodesMode mode_;
    Korvane::Hash<const Korvane::Node *> seen_;
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes_;
};

} // namespace

Korvane::Vector<Korvane::Ptr<Korvane::Node>> getFlattenHierarchy(const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &roots,
                                                                 VisitNodesMode mode)
{
    Flattener flattener(mode);
    for (const Korvane::Ptr<Korvane::Node> &root : roots)
        flattener.visit(root);
    return flattener.take();
}

} // namespace core::utils

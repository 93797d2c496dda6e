#include "SceneGraph.h"

#include "MeshFile.h"

#include <algorithm>

namespace Korvane::detail {

SceneState &SceneGraph::state()
{
    // Never destroyed: an engine shut down from a static destructor (a program's last project)
    // may still drop its world after a state made later would have been destroyed.
    static auto *scene = new SceneState;
    return *scene;
}

int SceneGraph::allocateID()
{
    return state().next_id++;
}

void SceneGraph::setInWorld(Node *node, bool in_world)
{
    SceneState &scene = state();
    visit(node, [&scene, in_world](Node *n) {
        if (n->in_world_ == in_world)
            return;
        n->in_world_ = in_world;
        if (!in_world) {
            scene.ids.erase(n->id_);
            return;
        }
        if (n->id_ <= 0 || scene.ids.count(n->id_))
            n->id_ = allocateID();
        scene.ids[n->id_] = n;
        scene.next_id = std::max(scene.next_id, n->id_ + 1);
    });
    // Every link and unlink passes here: a node joining, leaving or moving in the world counts.
    ++scene.revision;
}

void SceneGraph::unlink(Node *node)
{
    // The caller holds a handle, so the node outlives its place. A node without a parent is
    // among the roots only when it is in the world: a new one is not looked for there, or
    // placing the roots of a loaded world would take time in their count squared.
    if (node->parent_ || node->in_world_) {
        std::vector<Ptr<Node>> &siblings = node->parent_ ? node->parent_->children_ : state().roots;
        const auto place = std::find_if(siblings.begin(), siblings.end(),
                                        [node](const Ptr<Node> &sibling) { return sibling.raw() == node; });
        if (place != siblings.end())
            siblings.erase(place);
    }
    node->parent_ = nullptr;
    setInWorld(node, false);
}

void SceneGraph::place(Node *node, Node *parent, int index, bool into_world)
{
    Ptr<Node> keep(node);
    unlink(node);
    if (!parent && !into_world)
        return;
    std::vector<Ptr<Node>> &siblings = parent ? parent->children_ : state().roots;
    const size_t position = index < 0 || size_t(index) > siblings.size() ? siblings.size() : size_t(index);
    siblings.insert(siblings.begin() + std::ptrdiff_t(position), keep);
    node->parent_ = parent;
    if (parent ? parent->in_world_ : true)
        setInWorld(node, true);
}

void SceneGraph::dropWorld()
{
    SceneState &scene = state();
    for (const Ptr<Node> &root : scene.roots) {
        setInWorld(root.raw(), false);
        visit(root.raw(), [](Node *node) { node->markGone(); });
    }
    scene.roots.clear();
    scene.ids.clear();
    scene.node_files.clear();
    MeshFile::clear();
    ++scene.revision;
}

} // namespace Korvane::detail

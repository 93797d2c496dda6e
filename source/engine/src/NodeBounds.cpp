/*
 * Computes world-space bounds for nodes and their hierarchies from their mesh surfaces. CornerSet
 * takes each surface's local box, transforms its eight corners by the node's world transform, and
 * keeps them. A box or a sphere is then fitted to all corners gathered. Transforming corners
 * instead of boxes keeps the result enclosing under rotation. The hierarchy walk visits children
 * and the node a reference holds, and can skip disabled nodes and disabled surfaces.
 */
#include "MeshFile.h"
#include "SceneGraph.h"

#include <korvane/KorvaneNode.h>

#include <algorithm>
#include <cmath>

namespace Korvane {

namespace {

// The world corners of the enabled (or all) surface boxes of the nodes visited.
class CornerSet
{
public:
    explicit CornerSet(bool only_enabled)
        : only_enabled_(only_enabled)
    {
    }

    void add(const Node &node)
    {
        // A node without a mesh adds no corners.
        const Mesh *mesh = detail::SceneGraph::meshOf(node);
        if (!mesh)
            return;
        const std::vector<detail::MeshSurface> &mesh_surfaces = detail::MeshFile::surfaces(*mesh);
        const std::vector<detail::SceneSurface> &surfaces = detail::SceneGraph::surfacesOf(node);
        const Math::dmat4 world = node.getWorldTransform();
        for (size_t i = 0; i < mesh_surfaces.size(); ++i) {
            // A mesh surface beyond the node's own surface list counts as enabled.
            if (only_enabled_ && i < surfaces.size() && surfaces[i].values[Node::SURFACE_ENABLED] == 0.0)
                continue;
            const Math::BoundBox &box = mesh_surfaces[i].box;
            if (!box.valid)
                continue;
            for (int corner = 0; corner < 8; ++corner) {
                // Bits 0, 1 and 2 of `corner` pick max or min on x, y and z. Example: corner 5
                // (binary 101) is (max.x, min.y, max.z).
                const Math::dvec3 local{(corner & 1) ? box.max.x : box.min.x,
                                        (corner & 2) ? box.max.y : box.min.y,
                                        (corner & 4) ? box.max.z : box.min.z};
                corners_.push_back(world * local);
            }
        }
    }

    Math::BoundBox box() const
    {
        Math::BoundBox result;
        for (const Math::dvec3 &corner : corners_)
            result.expand(corner);
        return result;
    }

    // A box that is not finite or has no size gives radius 0.
    Math::BoundSphere sphere() const
    {
        const Math::BoundBox bounds = box();
        Math::BoundSphere result;
        if (!bounds.valid)
            return result;
        // The centre is the box centre and the radius is the farthest corner from it. This
        // encloses every corner but is not the smallest such sphere.
        result.center = bounds.getCenter();
        for (const Math::dvec3 &corner : corners_)
            result.radius = std::max(result.radius, Math::length(corner - result.center));
        if (!std::isfinite(result.radius) || !std::isfinite(Math::length(result.center)))
            result = {};
        return result;
    }

    void addHierarchy(const Node &node)
    {
        // A disabled node skips its whole subtree, including any referenced node.
        if (only_enabled_ && !node.isEnabled())
            return;
        add(node);
        if (node.getType() == Node::NODE_REFERENCE) {
            if (const Ptr<Node> possessed = static_cast<const NodeReference &>(node).getReference())
                addHierarchy(*possessed.get());
        }
        for (int i = 0; i < node.getNumChildren(); ++i)
            addHierarchy(*node.getChild(i).get());
    }

private:
    bool only_enabled_;
    std::vector<Math::dvec3> corners_;
};

} // namespace

Math::BoundSphere Node::getWorldBoundSphere() const
{
    // Covers only this node, with every surface counted whether enabled or not.
    CornerSet corners(false);
    corners.add(*this);
    return corners.sphere();
}

Math::BoundBox Node::getHierarchyWorldBoundBox(bool only_enabled) const
{
    CornerSet corners(only_enabled);
    corners.addHierarchy(*this);
    return corners.box();
}

Math::BoundSphere Node::getHierarchyWorldBoundSphere(bool only_enabled) const
{
    CornerSet corners(only_enabled);
    corners.addHierarchy(*this);
    return corners.sphere();
}

} // namespace Korvane

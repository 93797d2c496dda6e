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
        const detail::MeshGeometry *mesh = detail::SceneGraph::meshOf(node);
        if (!mesh)
            return;
        const std::vector<detail::SceneSurface> &surfaces = detail::SceneGraph::surfacesOf(node);
        const Math::dmat4 world = node.getWorldTransform();
        for (size_t i = 0; i < mesh->surfaces.size(); ++i) {
            if (only_enabled_ && i < surfaces.size() && surfaces[i].values[Node::SURFACE_ENABLED] == 0.0)
                continue;
            const Math::WorldBoundBox &box = mesh->surfaces[i].box;
            if (!box.isValid())
                continue;
            for (int corner = 0; corner < 8; ++corner) {
                const Math::dvec3 local{(corner & 1) ? box.maximum.x : box.minimum.x,
                                        (corner & 2) ? box.maximum.y : box.minimum.y,
                                        (corner & 4) ? box.maximum.z : box.minimum.z};
                corners_.push_back(world * local);
            }
        }
    }

    Math::WorldBoundBox box() const
    {
        Math::WorldBoundBox result;
        for (const Math::dvec3 &corner : corners_)
            result.expand(corner);
        return result;
    }

    // A box that is not finite or has no size gives radius 0.
    Math::WorldBoundSphere sphere() const
    {
        const Math::WorldBoundBox bounds = box();
        Math::WorldBoundSphere result;
        if (!bounds.isValid())
            return result;
        result.center = (bounds.minimum + bounds.maximum) * 0.5;
        for (const Math::dvec3 &corner : corners_)
            result.radius = std::max(result.radius, Math::length(corner - result.center));
        if (!std::isfinite(result.radius) || !std::isfinite(Math::length(result.center)))
            result = {};
        return result;
    }

    void addHierarchy(const Node &node)
    {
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

Math::WorldBoundSphere Node::getWorldBoundSphere() const
{
    CornerSet corners(false);
    corners.add(*this);
    return corners.sphere();
}

Math::WorldBoundBox Node::getHierarchyWorldBoundBox(bool only_enabled) const
{
    CornerSet corners(only_enabled);
    corners.addHierarchy(*this);
    return corners.box();
}

Math::WorldBoundSphere Node::getHierarchyWorldBoundSphere(bool only_enabled) const
{
    CornerSet corners(only_enabled);
    corners.addHierarchy(*this);
    return corners.sphere();
}

} // namespace Korvane

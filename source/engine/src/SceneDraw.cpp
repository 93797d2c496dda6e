// The visibility step of a frame: which surfaces the editor camera sees, counted as drawn.
//
// A surface is drawn when its node and every node above it are enabled, the surface is enabled
// and has geometry, its bounding sphere meets the camera's frustum, the distance from the camera
// to the sphere's centre lies in [min_visible, max_visible] and its viewport mask shares a bit
// with the camera's. It then gets the frame's number, viewport count 1 and one draw call; a
// surface of an object that casts world shadows also gets shadow count 1 and a second draw
// call when the world has an enabled LightWorld. Reflections draw nothing. Surfaces not drawn
// keep what they had.

#include "MeshFile.h"
#include "SceneGraph.h"

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneRender.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Korvane::detail {

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// The largest stretch the 3 x 3 part gives a length.
double maxScale(const Math::dmat4 &m)
{
    double scale = 0.0;
    for (int column = 0; column < 3; ++column)
        scale = std::max(scale, Math::length(m.getColumn3(column)));
    return scale;
}

} // namespace

// A friend of Node's, so not file-local: the types of its fields are nested in it, as GCC warns
// of a field whose type is file-local once this file is compiled inside a unity batch.
struct FrameDraw
{
    // The camera's view volume in camera space, where it looks along -Z.
    class Frustum
    {
    public:
        explicit Frustum(const Camera &camera)
            : near_(camera.getZNear())
            , far_(camera.getZFar())
        {
            tan_y_ = std::tan(camera.getFov() * 0.5 * DegreesToRadians);
            tan_x_ = tan_y_ * camera.getAspect();
            norm_x_ = 1.0 / std::sqrt(1.0 + tan_x_ * tan_x_);
            norm_y_ = 1.0 / std::sqrt(1.0 + tan_y_ * tan_y_);
        }

        // Whether a sphere meets the volume: it lies on the inner side of no plane by more than
        // its radius.
        bool meets(const Math::dvec3 &center, double radius) const
        {
            const double depth = -center.z;
            if (depth + radius < near_ || depth - radius > far_)
                return false;
            return (std::abs(center.x) - depth * tan_x_) * norm_x_ <= radius &&
                   (std::abs(center.y) - depth * tan_y_) * norm_y_ <= radius;
        }

    private:
        double near_;
        double far_;
        double tan_x_ = 0.0;
        double tan_y_ = 0.0;
        double norm_x_ = 1.0;
        double norm_y_ = 1.0;
    };

    uint64_t frame;
    Frustum frustum;
    uint32_t mask;
    bool world_light = false;
    // Drawn surfaces that would cast world shadows, counted once the whole world is seen.
    std::vector<Node::SurfaceStatistics *> &shadow_casters;

    // `modelview` takes the node's parent space to camera space.
    void visit(Node *node, const Math::dmat4 &parent_modelview)
    {
        if (!node->enabled_)
            return;
        const Math::dmat4 modelview = parent_modelview * node->transform_;
        if (node->type_ == Node::LIGHT_WORLD)
            world_light = true;
        if (node->mesh_ && (node->isObject() || node->type_ == Node::DECAL_MESH))
            drawSurfaces(*node, modelview);
        if (node->type_ == Node::NODE_REFERENCE) {
            if (Node *possessed = static_cast<NodeReference *>(node)->reference_.raw())
                visit(possessed, modelview);
        }
        for (const Ptr<Node> &child : node->children_)
            visit(child.raw(), modelview);
    }

    void drawSurfaces(Node &node, const Math::dmat4 &modelview)
    {
        const Mesh &mesh = *node.mesh_.get();
        const int count = std::min(int(node.surfaces_.size()), mesh.getNumSurfaces());
        const double scale = maxScale(modelview);
        const bool casts_shadows = node.isObject();
        bool drawn = false;
        for (int i = 0; i < count; ++i) {
            SceneSurface &surface = node.surfaces_[size_t(i)];
            const double *values = surface.values;
            if (values[Node::SURFACE_ENABLED] == 0.0 || (uint32_t(values[Node::SURFACE_VIEWPORT_MASK]) & mask) == 0)
                continue;
            if (!mesh.getBoundBox(i).valid)
                continue;
            const Math::BoundSphere &sphere = mesh.getBoundSphere(i);
            const Math::dvec3 center = modelview * sphere.center;
            const double distance = Math::length(center);
            if (distance < values[Node::SURFACE_MIN_VISIBLE] || distance > values[Node::SURFACE_MAX_VISIBLE])
                continue;
            if (!frustum.meets(center, sphere.radius * scale))
                continue;
            surface.statistics = {frame, 1, 1, 0, 0};
            if (casts_shadows && values[Node::SURFACE_CAST_WORLD_SHADOW] != 0.0)
                shadow_casters.push_back(&surface.statistics);
            drawn = true;
        }
        if (drawn)
            MeshFile::upload(mesh);
    }
};

void SceneGraph::drawFrame(uint64_t frame)
{
    const Ptr<Camera> camera = Render::getEditorCamera();
    if (!camera || !camera->isValid())
        return;
    std::vector<Node::SurfaceStatistics *> &casters = state().shadow_casters;
    casters.clear();
    FrameDraw draw{frame, FrameDraw::Frustum(*camera.get()), camera->getViewportMask(), false, casters};
    const Math::dmat4 view = camera->getModelview();
    for (const Ptr<Node> &root : state().roots)
        draw.visit(root.raw(), view);
    if (!draw.world_light)
        return;
    for (Node::SurfaceStatistics *statistics : casters) {
        statistics->shadow = 1;
        statistics->draw_calls = 2;
    }
}

} // namespace Korvane::detail

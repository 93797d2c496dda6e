#include <editor_core/render/NodeRenderer.h>

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneMathLib.h>

#include <algorithm>
#include <cmath>

using namespace Korvane;

namespace {

constexpr float FieldOfView = 30.0f;
// The nodes are seen from their front, the -Y side (the world's Z axis is up), looking along +Y.
constexpr Math::dvec3 Front{0.0, 1.0, 0.0};
// The light adds this to the ambient 0.2 on faces turned to the camera: their albedo as it is.
constexpr float LightLevel = 0.8f;

} // namespace

NodeRenderer::NodeRenderer()
    : viewport_(Viewport::create())
{
    viewport_->setNodeLightUsage(Viewport::USAGE_NODE_LIGHT);
    // A world light shines along its -Z axis: turned to shine from the camera's side.
    light_ = LightWorld::create(Math::vec4{LightLevel, LightLevel, LightLevel, 1.0f});
    light_->setLifetime(Node::LIFETIME_MANUAL);
    light_->setWorldTransform(Math::uprightRotation(Math::dvec3{} - Front));
}

NodeRenderer::~NodeRenderer()
{
    restoreNodes();
}

Ptr<Texture> NodeRenderer::createTexture2D(int size, int flags)
{
    Ptr<Texture> texture = Texture::create();
    if (!texture->create2D(size, size, Image::FORMAT_RGBA8, flags))
        return {};
    return texture;
}

void NodeRenderer::saveNodes()
{
    restoreNodes();
}

void NodeRenderer::addNode(const Ptr<Node> &node)
{
    if (!node)
        return;
    saved_.push_back({node, node->isEnabled()});
    node->setEnabled(true);
}

bool NodeRenderer::renderTexture(const Ptr<Texture> &texture)
{
    if (!texture || texture->isEmpty() || saved_.empty())
        return false;
    Vector<Ptr<Node>> nodes;
    Math::BoundBox box;
    for (const Saved &saved : saved_) {
        nodes.append(saved.node);
        box.expand(saved.node->getHierarchyWorldBoundBox(true));
    }
    nodes.append(light_);

    const Math::dvec3 center = box.valid ? box.getCenter() : Math::dvec3{};
    const Math::dvec3 extent = box.valid ? box.max - box.min : Math::dvec3{1.0, 1.0, 1.0};
    // The front face of the box spans X and Z; its depth runs along Y.
    const double half_side = std::max({extent.x, extent.z, 1e-6}) * 0.5;
    const double half_fov = FieldOfView * 0.5 * M_PI / 180.0;
    // From the front face of the box, so that face is the one framed.
    const double distance = extent.y * 0.5 + half_side / (std::tan(half_fov) * std::max(zoom, 1e-3));
    const Ptr<Camera> camera = Camera::create();
    camera->setPerspective(FieldOfView, 1.0f, float(distance * 0.01), float(distance + extent.y * 2.0 + 1.0));
    camera->setModelview(Math::lookAt(center - Front * distance, center));
    viewport_->renderNodesTexture2D(camera, nodes, texture);
    return true;
}

void NodeRenderer::restoreNodes()
{
    for (const Saved &saved : saved_)
        saved.node->setEnabled(saved.enabled);
    saved_.clear();
}

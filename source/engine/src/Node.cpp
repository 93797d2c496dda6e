/*
 * Implements the state and hierarchy of scene nodes. Each setter that alters what the scene holds
 * stores the value and then calls SceneGraph::changed. Every move in the tree goes through
 * SceneGraph::place with the node, the new parent (or none), an insert index and whether the node
 * belongs to the world: parenting, detaching, lifetime changes and creation. Transforms are local
 * and compose with the parent, or with the possessor when there is no parent. Attributes live in
 * an Xml element created on the first set, and reads fall back to per-type defaults. Per-surface
 * data is sized once from the node type, and bad indices return fallbacks.
 */
#include <korvane/KorvaneNode.h>

#include "SceneGraph.h"

#include <korvane/Assert.h>
#include <korvane/KorvaneDecal.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneObject.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace Korvane {

using detail::SceneGraph;

// The surface count is fixed by the node type; a negative count from the scene graph means no
// surfaces.
Node::Node(int type)
    : type_(type)
{
    const int surfaces = SceneGraph::fixedSurfaceCount(type);
    surfaces_.resize(surfaces > 0 ? size_t(surfaces) : 0);
}

Node::~Node() = default;

const char *Node::getTypeName(int type)
{
    return detail::nodeTypeName(type);
}

bool Node::isObject() const
{
    // Relies on the object types lying contiguously between these two enum values; the decal range
    // below does the same.
    return type_ >= OBJECT_DUMMY && type_ <= OBJECT_BILLBOARDS;
}

bool Node::isDecal() const
{
    return type_ >= DECAL_MESH && type_ <= DECAL_ORTHO;
}

bool Node::isLight() const
{
    return type_ == LIGHT_WORLD || type_ == LIGHT_OMNI;
}

bool Node::isPlayer() const
{
    return type_ == PLAYER_DUMMY;
}

void Node::setName(const char *name)
{
    // A null name is stored as an empty one.
    name_.assign(name ? name : "");
    SceneGraph::changed(*this);
}

void Node::setEnabled(bool enabled)
{
    enabled_ = enabled;
    SceneGraph::changed(*this);
}

void Node::setShowInEditorEnabled(bool enabled)
{
    show_in_editor_ = enabled;
    SceneGraph::changed(*this);
}

void Node::setLifetime(int lifetime)
{
    // Set first: leaving the world may drop the last handle but the caller's.
    lifetime_ = lifetime;
    // A manual-lifetime node is taken out of the world. A world-lifetime node is put back only
    // when it is a root; a node with a parent stays where it is. Any other lifetime value is only
    // stored.
    if (lifetime == LIFETIME_MANUAL && in_world_)
        SceneGraph::place(this, nullptr, -1, false);
    else if (lifetime == LIFETIME_WORLD && !in_world_ && !parent_)
        SceneGraph::place(this, nullptr, -1, true);
}

Math::dmat4 Node::getWorldTransform() const
{
    // The parent takes precedence over the possessor. Example: a parent at translation (10,0,0)
    // with a local translation of (1,0,0) gives a world translation of (11,0,0).
    const Node *up = parent_ ? parent_ : possessor_;
    return up ? up->getWorldTransform() * transform_ : transform_;
}

void Node::setTransform(const Math::dmat4 &transform)
{
    transform_ = transform;
    SceneGraph::changed(*this);
}

void Node::setWorldTransform(const Math::dmat4 &transform)
{
    const Node *up = parent_ ? parent_ : possessor_;
    // Premultiplying by the inverse of the parent's world transform gives the local transform that
    // reproduces the wanted world transform.
    setTransform(up ? Math::inverse(up->getWorldTransform()) * transform : transform);
}

void Node::setPosition(const Math::dvec3 &position)
{
    // Only the translation is replaced; rotation and scale are kept.
    transform_.setTranslate(position);
    SceneGraph::changed(*this);
}

void Node::setScale(const Math::vec3 &scale)
{
    const Math::vec3 current = getScale();
    const float wanted[3] = {scale.x, scale.y, scale.z};
    const float now[3] = {current.x, current.y, current.z};
    // Each of the first three columns is rescaled to the wanted length. Example: a column of
    // length 2 with a wanted scale of 3 is divided by 2 and then multiplied by 3. A column whose
    // current scale is not above 0 is replaced by the identity axis before scaling.
    for (int column = 0; column < 3; ++column) {
        // A collapsed axis has no direction left; it takes its unit axis.
        const Math::dvec3 axis = now[column] > 0.0f ? transform_.getColumn3(column) * (1.0 / now[column])
                                                    : Math::dmat4().getColumn3(column);
        transform_.setColumn3(column, axis * wanted[column]);
    }
    SceneGraph::changed(*this);
}

Ptr<Node> Node::getParent() const
{
    return Ptr<Node>(parent_);
}

void Node::setParent(const Ptr<Node> &parent)
{
    // A real parent goes through its insertChild, which checks for cycles, and the node is
    // appended at the end.
    if (parent) {
        parent->insertChild(Ptr<Node>(this), -1);
        return;
    }
    // Detaching keeps the node in the world if it was there.
    SceneGraph::place(this, nullptr, -1, in_world_);
}

void Node::setWorldParent(const Ptr<Node> &parent)
{
    // Read before reparenting and reapplied after, so the node stays where it was in the world.
    const Math::dmat4 world = getWorldTransform();
    setParent(parent);
    setWorldTransform(world);
}

Ptr<Node> Node::getChild(int index) const
{
    // An out-of-range index gives an empty handle.
    return index >= 0 && index < getNumChildren() ? children_[size_t(index)] : Ptr<Node>();
}

int Node::findChild(const char *name) const
{
    for (size_t i = 0; i < children_.size(); ++i)
        if (std::strcmp(children_[i]->getName(), name ? name : "") == 0)
            return int(i);
    return -1;
}

int Node::findChild(const Ptr<Node> &child) const
{
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].raw() == child.raw())
            return int(i);
    return -1;
}

void Node::insertChild(const Ptr<Node> &child, int index)
{
    // The child must be non-null and must be neither this node nor one of its ancestors, since
    // either would form a cycle.
    SOFT_ASSERT(child && !child->isHierarchyOf(this));
    SceneGraph::place(child.get(), this, index, false);
}

void Node::removeChild(const Ptr<Node> &child)
{
    SOFT_ASSERT(child && child->parent_ == this);
    // The removed child keeps this node's world membership.
    SceneGraph::place(child.get(), nullptr, -1, in_world_);
}

bool Node::isHierarchyOf(const Node *node) const
{
    // Walks up from `node` through the parents, so this returns true when this node is `node`
    // itself or any of its ancestors.
    for (; node; node = node->parent_)
        if (node == this)
            return true;
    return false;
}

Ptr<Node> Node::getPossessor() const
{
    return Ptr<Node>(possessor_);
}

const char *Node::getAttribute(const char *name) const
{
    // A value set on this node wins; otherwise the default for the node's type is returned.
    return source_ && source_->isArg(name) ? source_->getArg(name) : detail::nodeAttributeDefault(type_, name);
}

void Node::setAttribute(const char *name, const char *value)
{
    // The attribute element is created on the first write, named "node".
    if (!source_)
        source_ = Xml::create("node");
    source_->setArg(name, value);
    SceneGraph::changed(*this);
}

int Node::getSurfaceCount() const
{
    return int(surfaces_.size());
}

const char *Node::getSurfaceNameAt(int surface) const
{
    // An out-of-range surface gives an empty name instead of indexing past the vector.
    SOFT_ASSERT_RETURN(surface >= 0 && surface < getSurfaceCount(), "");
    return surfaces_[size_t(surface)].name.get();
}

double Node::getSurfaceValue(int surface, SurfaceParam param) const
{
    SOFT_ASSERT_RETURN(surface >= 0 && surface < getSurfaceCount(), detail::surfaceDefault(param));
    return surfaces_[size_t(surface)].values[param];
}

void Node::setSurfaceValue(int surface, SurfaceParam param, double value)
{
    SOFT_ASSERT(surface >= 0 && surface < getSurfaceCount());
    surfaces_[size_t(surface)].values[param] = value;
    SceneGraph::changed(*this);
}

const char *Node::getSurfaceText(int surface, SurfaceText text) const
{
    SOFT_ASSERT_RETURN(surface >= 0 && surface < getSurfaceCount(), "");
    return surfaces_[size_t(surface)].texts[text].get();
}

void Node::setSurfaceText(int surface, SurfaceText text, const char *value)
{
    SOFT_ASSERT(surface >= 0 && surface < getSurfaceCount());
    surfaces_[size_t(surface)].texts[text].assign(value ? value : "");
    SceneGraph::changed(*this);
}

void Node::setMeshPathAt(const char *path)
{
    // Stored as a GUID path; SceneGraph then reloads the mesh for this node.
    mesh_path_ = detail::toGUIDPath(path);
    SceneGraph::loadMesh(*this);
}

Ptr<MeshRender> Node::getMeshVRAMAt() const
{
    return mesh_ ? mesh_->getMeshRender() : Ptr<MeshRender>();
}

int Node::getSurfaceTriangles(int surface) const
{
    SOFT_ASSERT_RETURN(surface >= 0 && surface < getSurfaceCount(), 0);
    // The node's surface count and the mesh's may differ; node surfaces beyond the mesh report 0
    // triangles.
    return mesh_ && surface < mesh_->getNumSurfaces() ? mesh_->getNumTriangles(surface) : 0;
}

const Node::SurfaceStatistics &Node::getSurfaceStatistics(int surface) const
{
    // Shared empty statistics, returned by reference for a bad index.
    static const SurfaceStatistics none;
    SOFT_ASSERT_RETURN(surface >= 0 && surface < getSurfaceCount(), none);
    return surfaces_[size_t(surface)].statistics;
}

Math::BoundBox Node::getBoundBox() const
{
    Math::BoundBox box;
    // Only surfaces that exist both on the node and in the mesh contribute; with no mesh the box
    // stays default.
    const int count = mesh_ ? std::min(getSurfaceCount(), mesh_->getNumSurfaces()) : 0;
    for (int i = 0; i < count; ++i)
        box.expand(mesh_->getBoundBox(i));
    return box;
}

void Node::addCreated(const Ptr<Node> &node)
{
    // A new ID is assigned before placing, and the node is placed at the world root.
    node->id_ = SceneGraph::allocateID();
    SceneGraph::place(node.get(), nullptr, -1, true);
}

Ptr<NodeLayer> NodeLayer::create(const char *path)
{
    // Created in the world first, then given its path, which goes through the attribute setter.
    Ptr<NodeLayer> layer = createInWorld<NodeLayer>();
    layer->setNodePath(path);
    return layer;
}

void NodeLayer::setNodePath(const char *path)
{
    setAttribute("path", detail::toGUIDPath(path).get());
}

Ptr<NodeReference> NodeReference::create(const char *path)
{
    Ptr<NodeReference> reference = createInWorld<NodeReference>();
    reference->setReferencePath(path);
    return reference;
}

void NodeReference::setReferencePath(const char *path)
{
    // A node file that memory cannot hold leaves the reference empty, as one that can't be read.
    try {
        // The path is stored as a GUID path before SceneGraph loads the referenced node file.
        reference_path_.assign(detail::toGUIDPath(path).get());
        SceneGraph::loadReference(*this);
    } catch (const std::bad_alloc &) {
        SceneGraph::dropPossession(*this);
        Log::warning("NodeReference: out of memory in \"%s\" file\n", path ? path : "");
    }
}

int Object::findSurface(const char *name) const
{
    for (int i = 0; i < getNumSurfaces(); ++i)
        if (std::strcmp(getSurfaceName(i), name ? name : "") == 0)
            return i;
    return -1;
}

Math::BoundBox Object::getBoundBox(int surface) const
{
    SOFT_ASSERT_RETURN(surface >= 0 && surface < getNumSurfaces(), Math::BoundBox());
    const Ptr<Mesh> &mesh = getMeshRAMAt();
    return mesh && surface < mesh->getNumSurfaces() ? mesh->getBoundBox(surface) : Math::BoundBox();
}

int PaintedMasks::getMaskImage(const Ptr<Image> &image) const
{
    if (!mask_image_ || !image)
        return 0;
    // Returns 1 when the mask was copied into `image`, and 0 when there is no mask or no target.
    image->assignFrom(mask_image_);
    return 1;
}

void PaintedMasks::setMaskImage(const Ptr<Image> &image, int)
{
    // A copy: whoever painted it goes on with their own.
    mask_image_ = image && !image->isEmpty() ? Image::create(image) : Ptr<Image>();
}

int PaintedMasks::getMaskMesh(const Ptr<Mesh> &mesh) const
{
    if (!mask_mesh_ || !mesh)
        return 0;
    mesh->assignFrom(mask_mesh_);
    return 1;
}

void PaintedMasks::setMaskMesh(const Ptr<Mesh> &mesh, int)
{
    mask_mesh_ = {};
    // The old mask is cleared first, so a null or empty mesh leaves no mask. Otherwise a new mesh
    // takes a copy, and the caller keeps its own.
    if (!mesh || mesh->getNumSurfaces() == 0)
        return;
    mask_mesh_ = Mesh::create();
    mask_mesh_->assignFrom(mesh);
}

void Object::setMaterialPath(const char *path, int surface)
{
    setSurfaceText(surface, SURFACE_MATERIAL, detail::toGUIDPath(path).get());
}

KGUID Object::getMaterialGUID(int surface) const
{
    // Derives the GUID from the stored material path.
    return detail::guidOfPath(getMaterialPath(surface));
}

void Object::setMaterialGUID(const KGUID &guid, int surface)
{
    // An invalid GUID clears the material path.
    setSurfaceText(surface, SURFACE_MATERIAL, guid.isValid() ? FileSystem::makeGUIDPath(guid).get() : "");
}

void Decal::setMaterialPath(const char *path)
{
    // A decal has a single surface, so its material is always surface 0.
    setSurfaceText(0, SURFACE_MATERIAL, detail::toGUIDPath(path).get());
}

KGUID Decal::getMaterialGUID() const
{
    return detail::guidOfPath(getMaterialPath());
}

} // namespace Korvane

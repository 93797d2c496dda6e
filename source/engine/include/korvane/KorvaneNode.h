#pragma once

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneMesh.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>
#include <korvane/KorvaneXml.h>

#include <cstdint>
#include <vector>

namespace Korvane {

namespace detail {
struct FrameDraw;
struct SceneGraph;
struct SceneSurface;
} // namespace detail

// An object of the scene, handled as Ptr<Node>: an id unique in the world, a name, a local
// transform under its parent, children in order, and the attributes its document gave it.
//
// A node is in the world (listed, found by id, saved, closed with the world) or out of it: a
// node that World::removeNode took out, with its subtree, stays usable through its handles and
// may come back with World::addNode or under a parent in the world. A node with the manual
// lifetime is never in the world; the world closing makes every node in it gone (handles test
// null). Nodes a node reference loads are possessed by it: in the world with it, never saved.
// GUI thread only.
class Node : public APIInterface
{
public:
    // The type codes documents write.
    enum TYPE
    {
        NODE_DUMMY = 0,
        NODE_LAYER = 2,
        NODE_REFERENCE = 3,
        LIGHT_WORLD = 10,
        LIGHT_OMNI = 11,
        DECAL_MESH = 32,
        DECAL_PROJ = 33,
        DECAL_ORTHO = 34,
        OBJECT_DUMMY = 35,
        OBJECT_MESH_STATIC = 36,
        OBJECT_MESH_CLUSTER = 37,
        OBJECT_MESH_CLUTTER = 38,
        OBJECT_MESH_SKINNED = 39,
        OBJECT_MESH_DYNAMIC = 40,
        OBJECT_MESH_SPLINE_CLUSTER = 41,
        OBJECT_GRASS = 42,
        OBJECT_BILLBOARDS = 43,
        PLAYER_DUMMY = 50,
    };

    enum LIFETIME
    {
        LIFETIME_WORLD = 0,
        LIFETIME_REFERENCE = 1,
        LIFETIME_MANUAL = 2,
    };

    static bool convertible(Node *node) { return node != nullptr; }
    // The class name of a type code ("ObjectMeshStatic"); "Node" for a code no class has.
    static const char *getTypeName(int type);

    int getType() const { return type_; }
    const char *getTypeName() const { return getTypeName(type_); }
    // Objects (35 to 43) have surfaces; decals (32 to 34) have one.
    bool isObject() const;
    bool isDecal() const;
    bool isLight() const;
    bool isPlayer() const;

    int getID() const { return id_; }
    const char *getName() const { return name_.get(); }
    void setName(const char *name);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isShowInEditorEnabled() const { return show_in_editor_; }
    void setShowInEditorEnabled(bool enabled);

    int getLifetime() const { return lifetime_; }
    // The manual lifetime takes the node out of the world; the world lifetime puts a node that
    // is out of it back as a root.
    void setLifetime(int lifetime);
    bool isInWorld() const { return in_world_; }

    // The local transform, relative to the parent (or to the possessing node reference).
    const Math::dmat4 &getTransform() const { return transform_; }
    void setTransform(const Math::dmat4 &transform);
    Math::dmat4 getWorldTransform() const;
    void setWorldTransform(const Math::dmat4 &transform);
    Math::dvec3 getPosition() const { return transform_.getTranslate(); }
    void setPosition(const Math::dvec3 &position);
    Math::dvec3 getWorldPosition() const { return getWorldTransform().getTranslate(); }
    Math::quat getRotation() const { return Math::getRotation(transform_); }
    Math::quat getWorldRotation() const { return Math::getRotation(getWorldTransform()); }
    Math::vec3 getScale() const { return Math::getScale(transform_); }
    // Rescales the local axes; rotation and position stay.
    void setScale(const Math::vec3 &scale);

    // The bound sphere of the node's own surfaces in world space: around the centre of the box
    // that holds their mesh boxes' corners under the world transform, through the farthest
    // corner. A node without geometry, or with collapsed or broken bounds, gives radius 0.
    Math::BoundSphere getWorldBoundSphere() const;
    // The box around the surface-box corners of the node and every node below it (the contents
    // of node references included), and the sphere as above over them; `only_enabled` leaves
    // disabled nodes (with what is below them) and surfaces out. Nothing gives an invalid box.
    Math::BoundBox getHierarchyWorldBoundBox(bool only_enabled) const;
    Math::BoundSphere getHierarchyWorldBoundSphere(bool only_enabled) const;

    // Empty for a root.
    Ptr<Node> getParent() const;
    // Moves the node under `parent` as its last child (an empty parent makes it a root), keeping
    // the local / the world transform. A node in the world stays in it as a root; under a
    // parent it is in the world when the parent is. A parent inside the node's own subtree is
    // refused (soft assertion).
    void setParent(const Ptr<Node> &parent);
    void setWorldParent(const Ptr<Node> &parent);
    int getNumChildren() const { return int(children_.size()); }
    Ptr<Node> getChild(int index) const;
    // The index of the first child so named / of this child; -1 when there is none.
    int findChild(const char *name) const;
    int findChild(const Ptr<Node> &child) const;
    // Moves `child` here at `index` (-1 or past the end: last), keeping its local transform.
    void addChild(const Ptr<Node> &child) { insertChild(child, -1); }
    void insertChild(const Ptr<Node> &child, int index);
    // The child becomes a root.
    void removeChild(const Ptr<Node> &child);
    // True for this node and every node below it.
    bool isHierarchyOf(const Node *node) const;
    // The node reference whose file this node was loaded from; empty for others.
    Ptr<Node> getPossessor() const;

    // The attributes that the document holds and no member reads, such as the field of view of
    // a player; a documented attribute that the document leaves out reads its default ("60" for
    // "fov" of a player), others "".
    const char *getAttribute(const char *name) const;
    void setAttribute(const char *name, const char *value);

    // The box, in the node's own space, around the geometry of its surfaces (of a mesh object's
    // or decal's mesh); invalid for a node without geometry.
    Math::BoundBox getBoundBox() const;

    // What the renderer counted for one surface in the last frame that drew it: that frame's
    // number (NEVER_DRAWN before any) and its draw calls and draw counts.
    struct SurfaceStatistics
    {
        static constexpr uint64_t NEVER_DRAWN = ~uint64_t(0);

        uint64_t frame = NEVER_DRAWN;
        int draw_calls = 0;
        int viewport = 0;
        int shadow = 0;
        int reflection = 0;
    };

    // The values and texts of a surface (objects and decals).
    enum SurfaceParam
    {
        SURFACE_ENABLED,
        SURFACE_MIN_VISIBLE,
        SURFACE_MAX_VISIBLE,
        SURFACE_MIN_FADE,
        SURFACE_MAX_FADE,
        SURFACE_MIN_PARENT,
        SURFACE_MAX_PARENT,
        SURFACE_INTERSECTION,
        SURFACE_COLLISION,
        SURFACE_PHYSICS_INTERSECTION,
        SURFACE_CAST_SHADOW,
        SURFACE_CAST_WORLD_SHADOW,
        SURFACE_CAST_ENV_PROBE_SHADOW,
        SURFACE_LIGHTING_MODE,
        SURFACE_LIGHTMAP,
        SURFACE_CUSTOM_TEXTURE,
        SURFACE_VIEWPORT_MASK,
        SURFACE_SHADOW_MASK,
        SURFACE_INTERSECTION_MASK,
        SURFACE_PHYSICS_INTERSECTION_MASK,
        SURFACE_COLLISION_MASK,
        SURFACE_SOUND_OCCLUSION_MASK,
        SURFACE_NUM_PARAMS,
    };
    enum SurfaceText
    {
        SURFACE_MATERIAL,
        SURFACE_CUSTOM_TEXTURE_PATH,
        SURFACE_NUM_TEXTS,
    };

protected:
    explicit Node(int type);
    ~Node() override;

    int getSurfaceCount() const;
    const char *getSurfaceNameAt(int surface) const;
    double getSurfaceValue(int surface, SurfaceParam param) const;
    void setSurfaceValue(int surface, SurfaceParam param, double value);
    const char *getSurfaceText(int surface, SurfaceText text) const;
    void setSurfaceText(int surface, SurfaceText text, const char *value);

    const char *getMeshPathAt() const { return mesh_path_.get(); }
    // Loads the mesh file; a mesh object takes its surfaces, with their values back at the
    // defaults.
    void setMeshPathAt(const char *path);
    // The mesh in main memory and in video memory; empty without a mesh file that loaded.
    const Ptr<Mesh> &getMeshRAMAt() const { return mesh_; }
    Ptr<MeshRender> getMeshVRAMAt() const;
    // The triangles of a surface's geometry; 0 for a surface the mesh does not have.
    int getSurfaceTriangles(int surface) const;
    const SurfaceStatistics &getSurfaceStatistics(int surface) const;

    // The attribute as `count` numbers; false (values untouched) when it is not that.
    bool getAttributeFloats(const char *name, float *values, int count) const;
    void setAttributeFloats(const char *name, const float *values, int count);

    // Adds a new node of the class to the world as a root, with a fresh id.
    template <typename T>
    static Ptr<T> createInWorld()
    {
        Ptr<T> node(new T);
        addCreated(node);
        return node;
    }

private:
    friend struct detail::FrameDraw;
    friend struct detail::SceneGraph;

    static void addCreated(const Ptr<Node> &node);

    int type_;
    int id_ = 0;
    String name_;
    bool enabled_ = true;
    bool show_in_editor_ = true;
    int lifetime_ = LIFETIME_WORLD;
    bool in_world_ = false;
    Math::dmat4 transform_;
    Node *parent_ = nullptr;
    Node *possessor_ = nullptr;
    std::vector<Ptr<Node>> children_;
    String mesh_path_;
    Ptr<Mesh> mesh_;
    std::vector<detail::SceneSurface> surfaces_;
    // The element the node was read from, without its child nodes: what saving keeps.
    Ptr<Xml> source_;
};

// A concrete node class: its type code, its handle conversion and its construction.
template <int Type, typename Base>
class NodeKind : public Base
{
public:
    static constexpr int TYPE = Type;
    static bool convertible(Node *node) { return node && node->getType() == Type; }

protected:
    NodeKind()
        : Base(Type)
    {
    }
};

// A node with no content of its own: a group.
class NodeDummy final : public NodeKind<Node::NODE_DUMMY, Node>
{
public:
    static Ptr<NodeDummy> create() { return createInWorld<NodeDummy>(); }
};

// A group whose children the editor keeps in a node file of their own, named by the "path"
// attribute ("guid://..."): the file that holds the nodes below it.
class NodeLayer final : public NodeKind<Node::NODE_LAYER, Node>
{
public:
    static Ptr<NodeLayer> create(const char *path);

    const char *getNodePath() const { return getAttribute("path"); }
    // A path the file system knows becomes its GUID path, as for a node reference.
    void setNodePath(const char *path);
};

// A node showing the nodes of a ".node" file, loaded when the reference is and possessed by it.
class NodeReference final : public NodeKind<Node::NODE_REFERENCE, Node>
{
public:
    // A reference to `path`; its nodes are loaded at once (a file that can't be read is logged
    // and leaves the reference empty).
    static Ptr<NodeReference> create(const char *path);

    // The file as the document names it ("guid://..."); a path the file system knows becomes
    // its GUID path.
    const char *getReferencePath() const { return reference_path_.get(); }
    void setReferencePath(const char *path);
    // The root of the loaded nodes; several roots in the file come under one NodeDummy.
    Ptr<Node> getReference() const { return reference_; }

private:
    friend struct detail::FrameDraw;
    friend struct detail::SceneGraph;

    String reference_path_;
    Ptr<Node> reference_;
};

class Camera;

// A light from far away: it shines along its world transform's -Z axis, so its Z axis points
// towards the light. Colour and intensity light the renders; the shadow settings are kept.
class LightWorld final : public NodeKind<Node::LIGHT_WORLD, Node>
{
public:
    static Ptr<LightWorld> create() { return createInWorld<LightWorld>(); }
    static Ptr<LightWorld> create(const Math::vec4 &color);

    // The "color" and "intensity" attributes: 1 1 1 1 and 1 unless the document says else.
    Math::vec4 getColor() const;
    void setColor(const Math::vec4 &color);
    float getIntensity() const;
    void setIntensity(float intensity);

    int getScattering() const { return scattering_; }
    void setScattering(int scattering) { scattering_ = scattering; }
    int getNumShadowCascades() const { return num_shadow_cascades_; }
    void setNumShadowCascades(int count) { num_shadow_cascades_ = count; }
    // Cascades 0 to 3; others read 0 and are ignored.
    float getShadowCascadeBorder(int cascade) const;
    void setShadowCascadeBorder(int cascade, float border);
    int getShadowResolution() const { return shadow_resolution_; }
    void setShadowResolution(int resolution) { shadow_resolution_ = resolution; }
    int getShadowMode() const { return shadow_mode_; }
    void setShadowMode(int mode) { shadow_mode_ = mode; }

private:
    int scattering_ = 0;
    int num_shadow_cascades_ = 1;
    float shadow_cascade_borders_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int shadow_resolution_ = 0;
    int shadow_mode_ = 0;
};

class LightOmni final : public NodeKind<Node::LIGHT_OMNI, Node>
{
public:
    static Ptr<LightOmni> create() { return createInWorld<LightOmni>(); }
};

// A camera of the scene: its world transform places it (looking along its -Z axis, Y up) and
// the "fov" (degrees, vertical), "near" and "far" attributes make its perspective.
class Player : public Node
{
public:
    static bool convertible(Node *node) { return node && node->isPlayer(); }

    float getFov() const;
    void setFov(float fov);
    float getZNear() const;
    void setZNear(float znear);
    float getZFar() const;
    void setZFar(float zfar);

    // A new camera with the player's view and perspective; the aspect follows each render.
    Ptr<Camera> getCamera() const;

protected:
    explicit Player(int type)
        : Node(type)
    {
    }

private:
    // The attribute, or `fallback` when it is no positive number.
    float attributeFloat(const char *name, float fallback) const;
};

class PlayerDummy final : public NodeKind<Node::PLAYER_DUMMY, Player>
{
public:
    static Ptr<PlayerDummy> create() { return createInWorld<PlayerDummy>(); }
};

} // namespace Korvane

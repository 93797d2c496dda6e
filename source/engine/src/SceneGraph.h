#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMesh.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>
#include <korvane/KorvaneXml.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// What the world, its nodes and their documents share: the process-wide scene and the one place
// that links nodes into it.

namespace Korvane::detail {

enum class ValueKind
{
    Text,
    Int,
    Bool,
    Real,
    Mask,
};

// An attribute that a member holds. One the document had is written back (its text kept while
// the value is the same); one it had not only when `wanted`.
struct Attribute
{
    const char *name;
    String text;
    ValueKind kind;
    bool wanted;
};

// Writes the attributes of `source` in their order, those in `known` with the known value, then
// the wanted known ones that `source` lacks.
void writeAttributes(Xml &out, const Xml *source, const std::vector<Attribute> &known);
void copyElement(const Xml &from, Xml &to);

// One surface of an object or decal.
struct SceneSurface
{
    SceneSurface();

    String name;
    double values[Node::SURFACE_NUM_PARAMS];
    // Next to the values the visibility step reads, so a drawn surface costs few cache lines.
    Node::SurfaceStatistics statistics;
    String texts[Node::SURFACE_NUM_TEXTS];
    // The element the surface was read from: what saving keeps.
    Ptr<Xml> source;
};

// The default of each surface value; its attribute name and kind live with the documents.
double surfaceDefault(int param);
// A path as documents name files: "guid://..." when the file system knows the file.
StringStack<256> toGUIDPath(const char *path);
// The GUID a path names: that of a GUID path, else the file system's; empty for none.
KGUID guidOfPath(const char *path);
// The class name of a type code, "Node" for unknown codes.
const char *nodeTypeName(int type);
// The default of an attribute a type documents ("60" for "fov" of a player); "" for others.
const char *nodeAttributeDefault(int type, const char *name);

struct SceneState
{
    bool loaded = false;
    String path;
    // The loaded document without its nodes: what saving keeps.
    Ptr<Xml> document;
    std::vector<Ptr<Node>> roots;
    std::unordered_map<int, Node *> ids;
    int next_id = 1;
    // What World::getRevision tells.
    uint64_t revision = 0;
    bool auto_reload_node_references = false;
    // Parsed ".node" documents by path, for World::loadNode with its cache.
    std::unordered_map<std::string, Ptr<Xml>> node_files;
    // The visibility step's list of drawn shadow casters, kept to reuse its storage.
    std::vector<Node::SurfaceStatistics *> shadow_casters;
};

struct SceneGraph
{
    static SceneState &state();

    // Links `node` under `parent` at `index` (-1: last) or, without a parent, as a root of the
    // world at `index` when `into_world`, else as a root out of the world. The node leaves its
    // place first; the subtree joins or leaves the world with its new place.
    static void place(Node *node, Node *parent, int index, bool into_world);
    // Takes the node out of its parent or the world's roots, and out of the world.
    static void unlink(Node *node);
    // Drops every root of the world: its nodes are gone.
    static void dropWorld();
    static int allocateID();
    // Counts a change of what the world shows, for a node in the world.
    static void changed(const Node &node)
    {
        if (node.in_world_)
            ++state().revision;
    }

    // Visits a node, what its reference possesses, then its children, depth first.
    template <typename Visit>
    static void visit(Node *node, const Visit &fn)
    {
        fn(node);
        if (node->type_ == Node::NODE_REFERENCE) {
            if (Node *possessed = static_cast<NodeReference *>(node)->reference_.raw())
                visit(possessed, fn);
        }
        for (const Ptr<Node> &child : node->children_)
            visit(child.raw(), fn);
    }

    // What drawing and bounds read of a node: its mesh (null for none) and its surfaces, the
    // mesh's surface i being the node's surface i.
    static const Mesh *meshOf(const Node &node) { return node.mesh_.raw(); }
    static const std::vector<SceneSurface> &surfacesOf(const Node &node) { return node.surfaces_; }

    // Documents (SceneDocument.cpp).

    // A node tree from a `<node>` element, out of the world. `keep_ids` takes the document's
    // ids (checked by the caller), else every node gets a fresh one. Empty on a bad element,
    // with `error` saying why.
    static Ptr<Node> readNode(const Xml &element, bool keep_ids, String &error);
    // The nodes of a ".node" document with fresh ids, out of the world; several come under a new
    // NodeDummy. Empty on failure, logged with `caller`.
    static Ptr<Node> readNodeFile(const char *caller, const char *path, bool cache);
    static void writeNode(const Node &node, Xml &out);
    // Loads the node's mesh file; a mesh object takes its surfaces, each with the default values.
    static void loadMesh(Node &node);
    // The statistics of one surface of an object or decal, to be counted.
    static Node::SurfaceStatistics &statistics(Node &node, int surface);

    // Calls `fn(node, surface)` for every enabled surface with a mesh surface behind it, of the
    // world's objects and decals; a disabled node hides its subtree. Depth first, references'
    // possessions before children.
    template <typename Visit>
    static void visitEnabledSurfaces(const Visit &fn)
    {
        for (const Ptr<Node> &root : state().roots)
            visitEnabledSurfaces(root.raw(), fn);
    }

    // Drawing (SceneDraw.cpp): every surface the editor camera sees gets the frame's statistics.
    static void drawFrame(uint64_t frame);
    // Loads the file of a node reference into it, replacing what it possessed; references inside
    // load too, but a file that comes back to itself stays empty (logged). These and the readers
    // above throw std::bad_alloc when memory runs out; what they made is then in no world.
    static void loadReference(NodeReference &reference);
    // Loads every node reference of the subtree.
    static void loadReferencesBelow(Node *node);
    // Takes what a node reference possesses out of the world; its nodes are gone.
    static void dropPossession(NodeReference &reference);
    // A node of the type's class; a code no class has gives a plain node of that code.
    static Ptr<Node> makeNode(int type);
    // How many surfaces a type has without a mesh (objects and decals), else -1.
    static int fixedSurfaceCount(int type);

private:
    template <typename Visit>
    static void visitEnabledSurfaces(Node *node, const Visit &fn)
    {
        if (!node->enabled_)
            return;
        if (node->mesh_ && (node->isObject() || node->type_ == Node::DECAL_MESH)) {
            const size_t count = std::min(node->surfaces_.size(), size_t(std::max(node->mesh_->getNumSurfaces(), 0)));
            for (size_t i = 0; i < count; ++i)
                if (node->surfaces_[i].values[Node::SURFACE_ENABLED] != 0.0)
                    fn(*node, node->surfaces_[i]);
        }
        if (node->type_ == Node::NODE_REFERENCE) {
            if (Node *possessed = static_cast<NodeReference *>(node)->reference_.raw())
                visitEnabledSurfaces(possessed, fn);
        }
        for (const Ptr<Node> &child : node->children_)
            visitEnabledSurfaces(child.raw(), fn);
    }

    static void setInWorld(Node *node, bool in_world);
};

} // namespace Korvane::detail

#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>

namespace Korvane {

// The scene: one process-wide world of nodes, loaded from and saved to a ".world" document.
//
//     <world version="2.19.0.3">
//         <settings render="guid://..." .../>
//         <node type="36" id="101" name="tree" mesh="guid://...">
//             <transform>1 0 0 0 0 1 0 0 0 0 1 0 4 0 0 1</transform>   (column-major 4 x 4, local)
//             <surface index="1" material="guid://..." cast_shadow="0"/>
//             <node type="0" id="102" name="marker"/>
//         </node>
//     </world>
//
// Every node needs a type and an id (positive, unique in the world). Saving writes what the
// nodes hold now and keeps every item the world does not read (other elements, attributes,
// comments aside) where it was; values left at their defaults are only written when the
// document had them. Paths may be virtual, absolute or GUID paths. GUI thread only.
class World
{
public:
    World() = delete;

    // Reads the document first: one that can't be read or is no valid world logs one error
    // and leaves the open world as it was. Otherwise closes the open world, takes the new one
    // and runs the editor logics' worldInit.
    static bool loadWorld(const char *path);
    // Writes the world to `path`, or to the path it was loaded from when `path` is null or "",
    // takes that path and runs the editor logics' worldSave. False when it is not written
    // (logged): the file and the world's path stay as they were, also when memory runs out. What
    // a logic's worldSave throws comes out once the file is written and the path taken.
    static bool saveWorld(const char *path = nullptr);
    // Runs the editor logics' worldShutdown when a world is loaded, then drops every node in the
    // world (their handles test null) and the cache of node files.
    static void closeWorld();
    static bool isLoaded();
    // The loaded world's virtual path; "" when none is loaded.
    static const char *getPath();
    // Grows whenever what the world shows may have changed: a node joined, left or moved in it,
    // was renamed, enabled, hidden or given another mesh, attribute (a light's colour, say) or
    // surface value or text (a material), or the world loaded or closed. Whoever draws the world
    // compares it with the value it drew to skip drawing the same picture.
    static uint64_t getRevision();

    static bool isNode(int id);
    static Ptr<Node> getNodeByID(int id);
    // The first node so named, in the order of getNodes.
    static Ptr<Node> getNodeByName(const char *name);
    // Every node in the world, depth first: a node, the nodes its reference possesses, then its
    // children.
    static void getNodes(Vector<Ptr<Node>> &nodes);
    static void getRootNodes(Vector<Ptr<Node>> &nodes);
    // The index of a root node; -1 for any other.
    static int findRootNode(const Ptr<Node> &node);

    // Makes a node a root of the world at `index` (-1 or past the end: last), with its subtree,
    // wherever it was; an id another node of the world has is replaced by a fresh one.
    static void addNode(const Ptr<Node> &node, int index = -1);
    // Takes the node with its subtree out of the world and from its parent; the handles stay
    // usable, so the node may come back.
    static void removeNode(const Ptr<Node> &node);

    // Adds the nodes of a ".node" document (`<nodes version>` with `<node>` children) to the
    // world as a new root with fresh ids; several roots come under a new NodeDummy. With
    // `cache` the parsed document is kept for later loads of the same path until the world
    // closes. Empty on failure (logged).
    static Ptr<Node> loadNode(const char *path, bool cache = false);

    // Brings bounds and visibility up to date after nodes moved. The stand-in computes bounds
    // from the current transforms whenever they are asked for, so there is nothing left to do.
    static void updateSpatial() {}

    // Whether node references are to follow changes of their files; kept for the editor.
    static void setAutoReloadNodeReferences(bool enabled);
    static bool isAutoReloadNodeReferences();

private:
    friend class Engine;

    // Adds the console commands "world_load" and "world_save".
    static void init();
    // Closes the world.
    static void shutdown();
};

} // namespace Korvane

#include <korvane/KorvaneWorld.h>

#include "SceneGraph.h"

#include <korvane/Assert.h>
#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneEditorLogic.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>

namespace Korvane {

using detail::SceneGraph;
using detail::SceneState;

namespace {

// How documents name the world's file: its virtual path where the file system has one.
String worldPathOf(const char *path)
{
    const StringStack<256> virtual_path = FileSystem::getVirtualPath(path);
    return String(virtual_path.empty() ? path : virtual_path.get());
}

// Checks that the ids of the read nodes are unique; the first one used twice, else 0.
int findRepeatedID(const std::vector<Ptr<Node>> &roots, int &max_id)
{
    std::unordered_set<int> seen;
    int repeated = 0;
    for (const Ptr<Node> &root : roots) {
        SceneGraph::visit(root.raw(), [&](Node *node) {
            if (!seen.insert(node->getID()).second && !repeated)
                repeated = node->getID();
            max_id = std::max(max_id, node->getID());
        });
    }
    return repeated;
}

// What a world's document gives before it is opened.
struct WorldRead
{
    // The document without its nodes.
    Ptr<Xml> kept;
    std::vector<Ptr<Node>> roots;
    int max_id = 0;
};

// Makes the nodes of a world's document; false on a bad document (logged). Throws
// std::bad_alloc when memory runs out.
bool readWorld(const char *caller, const char *path, const Xml &document, WorldRead &read)
{
    // The world keeps its document without nodes: what saving writes back around them.
    read.kept = Xml::create("world");
    String error;
    for (int i = 0; i < document.getNumArgs(); ++i)
        read.kept->setArg(document.getArgName(i), document.getArgValue(i));
    for (int i = 0; i < document.getNumChildren(); ++i) {
        const Ptr<Xml> child = document.getChild(i);
        if (std::strcmp(child->getName(), "node") != 0) {
            const Ptr<Xml> copy = read.kept->addChild(child->getName());
            detail::copyElement(*child.get(), *copy.get());
            continue;
        }
        read.roots.push_back(SceneGraph::readNode(*child.get(), true, error));
        // The node holds a copy of what it keeps: the element's children and values go now, so
        // a large world does not hold its whole document and all its nodes at once.
        child->clear();
        if (!read.roots.back()) {
            Log::error("%s: \"%s\": %s\n", caller, path, error.get());
            return false;
        }
    }
    if (const int repeated = findRepeatedID(read.roots, read.max_id)) {
        Log::error("%s: \"%s\": the node id %d is used twice\n", caller, path, repeated);
        return false;
    }
    return true;
}

// Reads a world's file and makes its nodes; false on a bad document (logged). Memory may run out
// while the nodes are made, after the document fitted: the world is then refused as when its
// document does not fit, and the open one stays.
bool readWorldFile(const char *caller, const char *path, WorldRead &read)
{
    // The document and the nodes live in here, so that they are gone, and their memory free
    // again, before the warning is logged.
    try {
        const Ptr<Xml> document = Xml::create();
        if (!document->load(path))
            return false;
        if (std::strcmp(document->getName(), "world") != 0) {
            Log::error("%s: \"%s\" is not a world file\n", caller, path);
            return false;
        }
        WorldRead made;
        if (!readWorld(caller, path, *document.get(), made))
            return false;
        read = std::move(made);
    } catch (const std::bad_alloc &) {
        Log::warning("%s: out of memory in \"%s\" file\n", caller, path);
        return false;
    }
    return true;
}

} // namespace

bool World::loadWorld(const char *path)
{
    const char *caller = "World::loadWorld()";
    if (!path || !*path) {
        Log::error("%s: no file name\n", caller);
        return false;
    }
    WorldRead read;
    if (!readWorldFile(caller, path, read))
        return false;

    closeWorld();
    // From here on the open world is gone: when memory runs out placing the nodes or loading
    // their node references, the half-loaded world goes too, before the warning.
    SceneState &scene = SceneGraph::state();
    try {
        const WorldRead placed = std::move(read);
        scene.document = placed.kept;
        scene.path = worldPathOf(path);
        scene.next_id = placed.max_id + 1;
        for (const Ptr<Node> &root : placed.roots) {
            SceneGraph::place(root.get(), nullptr, -1, true);
            SceneGraph::loadReferencesBelow(root.get());
        }
    } catch (const std::bad_alloc &) {
        closeWorld();
        Log::warning("%s: out of memory in \"%s\" file\n", caller, path);
        return false;
    }
    scene.loaded = true;
    if (Engine *engine = Engine::get())
        engine->runLogicHook(&EditorLogic::worldInit);
    return true;
}

bool World::saveWorld(const char *path)
{
    const char *caller = "World::saveWorld()";
    SceneState &scene = SceneGraph::state();
    // Stays valid until the world takes its new path, after the file is written.
    const char *const target = path && *path ? path : scene.path.get();
    if (!*target) {
        Log::error("%s: no file name\n", caller);
        return false;
    }
    String saved_path;
    // The document lives in here, so that its memory is free again before the warning. All that
    // needs memory comes before the write: a world written has its new path, and one refused
    // keeps its old path and file.
    try {
        const Ptr<Xml> out = Xml::create("world");
        std::vector<detail::Attribute> known = {
            {"version", String(Engine::getVersion()), detail::ValueKind::Text, true}};
        detail::writeAttributes(*out.get(), scene.document.raw(), known);
        for (int i = 0; scene.document && i < scene.document->getNumChildren(); ++i) {
            const Ptr<Xml> child = scene.document->getChild(i);
            detail::copyElement(*child.get(), *out->addChild(child->getName()).get());
        }
        for (const Ptr<Node> &root : scene.roots)
            SceneGraph::writeNode(*root.get(), *out->addChild("node").get());
        saved_path = worldPathOf(target);
        if (!out->save(target))
            return false;
    } catch (const std::bad_alloc &) {
        Log::warning("%s: out of memory writing \"%s\" file\n", caller, target);
        return false;
    }
    if (scene.loaded) {
        scene.path = std::move(saved_path);
        if (Engine *engine = Engine::get())
            engine->runLogicHook(&EditorLogic::worldSave);
    }
    return true;
}

void World::closeWorld()
{
    SceneState &scene = SceneGraph::state();
    if (scene.loaded) {
        if (Engine *engine = Engine::get())
            engine->runLogicHook(&EditorLogic::worldShutdown);
    }
    SceneGraph::dropWorld();
    scene.loaded = false;
    scene.path.clear();
    scene.document.clear();
}

bool World::isLoaded()
{
    return SceneGraph::state().loaded;
}

const char *World::getPath()
{
    return SceneGraph::state().path.get();
}

uint64_t World::getRevision()
{
    return SceneGraph::state().revision;
}

bool World::isNode(int id)
{
    return SceneGraph::state().ids.count(id) != 0;
}

Ptr<Node> World::getNodeByID(int id)
{
    const SceneState &scene = SceneGraph::state();
    const auto found = scene.ids.find(id);
    return found != scene.ids.end() ? Ptr<Node>(found->second) : Ptr<Node>();
}

Ptr<Node> World::getNodeByName(const char *name)
{
    Vector<Ptr<Node>> nodes;
    getNodes(nodes);
    for (const Ptr<Node> &node : nodes)
        if (std::strcmp(node->getName(), name ? name : "") == 0)
            return node;
    return {};
}

void World::getNodes(Vector<Ptr<Node>> &nodes)
{
    nodes.clear();
    for (const Ptr<Node> &root : SceneGraph::state().roots)
        SceneGraph::visit(root.raw(), [&nodes](Node *node) { nodes.append(Ptr<Node>(node)); });
}

void World::getRootNodes(Vector<Ptr<Node>> &nodes)
{
    nodes.clear();
    for (const Ptr<Node> &root : SceneGraph::state().roots)
        nodes.append(root);
}

int World::findRootNode(const Ptr<Node> &node)
{
    const std::vector<Ptr<Node>> &roots = SceneGraph::state().roots;
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].raw() == node.raw())
            return int(i);
    return -1;
}

void World::addNode(const Ptr<Node> &node, int index)
{
    SOFT_ASSERT(node);
    SceneGraph::place(node.get(), nullptr, index, true);
}

void World::removeNode(const Ptr<Node> &node)
{
    SOFT_ASSERT(node);
    SceneGraph::unlink(node.get());
}

Ptr<Node> World::loadNode(const char *path, bool cache)
{
    const char *caller = "World::loadNode()";
    if (!path || !*path) {
        Log::error("%s: no file name\n", caller);
        return {};
    }
    Ptr<Node> root;
    try {
        root = SceneGraph::readNodeFile(caller, path, cache);
        if (!root)
            return {};
        SceneGraph::place(root.get(), nullptr, -1, true);
        SceneGraph::loadReferencesBelow(root.get());
    } catch (const std::bad_alloc &) {
        // The nodes go as when their file can't be read, before the warning; the world keeps
        // what it had.
        if (root) {
            SceneGraph::unlink(root.get());
            root.clear();
        }
        Log::warning("%s: out of memory in \"%s\" file\n", caller, path);
        return {};
    }
    return root;
}

void World::setAutoReloadNodeReferences(bool enabled)
{
    SceneGraph::state().auto_reload_node_references = enabled;
}

bool World::isAutoReloadNodeReferences()
{
    return SceneGraph::state().auto_reload_node_references;
}

void World::init()
{
    Console::addCommand("world_load", "loads a world: world_load <path>", MakeCallback([](int argc, char **argv) {
                            if (argc != 2)
                                Log::error("%s: usage: world_load <path>\n", argv[0]);
                            else
                                loadWorld(argv[1]);
                        }));
    Console::addCommand("world_save", "saves the world: world_save [path]", MakeCallback([](int argc, char **argv) {
                            saveWorld(argc > 1 ? argv[1] : nullptr);
                        }));
}

void World::shutdown()
{
    closeWorld();
    SceneGraph::state().auto_reload_node_references = false;
}

} // namespace Korvane

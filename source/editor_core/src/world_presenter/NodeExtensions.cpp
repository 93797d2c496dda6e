/*
 * Keeps up to 32 on/off flags per node id as a bit mask. Flags are read from each node's stored
 * attribute when a world starts or a node is added, and dropped when a node is removed or the
 * world shuts down. Each new instance becomes the one that get returns, and init must be called to
 * connect it to the editor logic.
 */
#include <editor_core/world_presenter/NodeExtensions.h>

#include <editor_core/engine/EditorLogic.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvaneWorld.h>

#include <QByteArray>

namespace world {

// The live instance; a destructor clears it only when it still names that instance.
NodeExtensions *NodeExtensions::instance_ = nullptr;

NodeExtensions::NodeExtensions(EditorLogic *editor_logic, QObject *parent)
    : QObject(parent)
    , editor_logic_(editor_logic)
{
    SOFT_ASSERT(!instance_);
    instance_ = this;
}

NodeExtensions::~NodeExtensions()
{
    if (instance_ == this)
        instance_ = nullptr;
}

NodeExtensions *NodeExtensions::get()
{
    return instance_;
}

void NodeExtensions::init()
{
    SOFT_ASSERT_RETURN(editor_logic_, );
    connect(editor_logic_, &EditorLogic::onNodeRemoved, this, [this](int id) { flags_.remove(id); });
    connect(editor_logic_, &EditorLogic::onWorldShutdown, this, [this] { flags_.clear(); });
    connect(editor_logic_, &EditorLogic::onWorldInit, this, [this] {
        Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
        Korvane::World::getNodes(nodes);
        for (const Korvane::Ptr<Korvane::Node> &node : nodes)
            readStoredFlags(node);
    });
    // A node coming back (an undone removal) or made anew carries its stored flags again.
    connect(editor_logic_, &EditorLogic::onNodeAdded, this,
            [this](int id) { readStoredFlags(Korvane::World::getNodeByID(id)); });
}

void NodeExtensions::readStoredFlags(const Korvane::Ptr<Korvane::Node> &node)
{
    if (!node)
        return;
    // The attribute lists flag numbers, blank-separated; anything else in it is ignored.
    const QByteArray text(node->getAttribute(ExtensionFlagsAttribute));
    // Example: the text "3  x 7" gives the words 3, x and 7; x fails toInt and is skipped, so
    // flags 3 and 7 are set.
    for (const QByteArray &word : text.simplified().split(' ')) {
        bool ok = false;
        const int flag = word.toInt(&ok);
        if (ok && flag >= 0 && flag < 32)
            setExtension(node->getID(), flag, true);
    }
}

// An unknown node id reads as mask 0, so every one of its flags is off.
bool NodeExtensions::checkExtension(int node_id, int flag) const
{
    SOFT_ASSERT_RETURN(flag >= 0 && flag < 32, false);
    return (flags_.value(node_id) & (1u << flag)) != 0;
}

void NodeExtensions::setExtension(int node_id, int flag, bool set)
{
    SOFT_ASSERT_RETURN(flag >= 0 && flag < 32, );
    // A mask that becomes zero is removed, so only nodes with some flag set keep an entry.
    const quint32 bits = set ? flags_.value(node_id) | (1u << flag) : flags_.value(node_id) & ~(1u << flag);
    if (bits)
        flags_.insert(node_id, bits);
    else
        flags_.remove(node_id);
}

} // namespace world

#include <editor_core/world_presenter/NodeExtensions.h>

#include <editor_core/engine/EditorLogic.h>

#include <korvane/Assert.h>

namespace world {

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
}

bool NodeExtensions::checkExtension(int node_id, int flag) const
{
    SOFT_ASSERT_RETURN(flag >= 0 && flag < 32, false);
    return (flags_.value(node_id) & (1u << flag)) != 0;
}

void NodeExtensions::setExtension(int node_id, int flag, bool set)
{
    SOFT_ASSERT_RETURN(flag >= 0 && flag < 32, );
    const quint32 bits = set ? flags_.value(node_id) | (1u << flag) : flags_.value(node_id) & ~(1u << flag);
    if (bits)
        flags_.insert(node_id, bits);
    else
        flags_.remove(node_id);
}

} // namespace world

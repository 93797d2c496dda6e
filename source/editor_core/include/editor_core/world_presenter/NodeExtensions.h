#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

#include <QHash>
#include <QObject>

class EditorLogic;

namespace world {

// Flags that editor tools attach to world nodes by id (a node a tool must leave alone, say).
// One object, reached through get() while it exists; the flags of a removed node and of a
// closed world go with them. A node's document may store flags in its "extension_flags"
// attribute (flag numbers, blank-separated): they are set when the world opens and whenever
// the node joins it.
class NodeExtensions : public QObject
{
    Q_OBJECT

public:
    explicit NodeExtensions(EditorLogic *editor_logic, QObject *parent = nullptr);
    ~NodeExtensions() override;

    // Null before one is made.
    static NodeExtensions *get();

    static constexpr const char *ExtensionFlagsAttribute = "extension_flags";

    // Follows the editor logic's worlds and nodes.
    void init();

    // `flag`: one bit of a tool's choosing, 0 to 31.
    bool checkExtension(int node_id, int flag) const;
    void setExtension(int node_id, int flag, bool set);

private:
    void readStoredFlags(const Korvane::Ptr<Korvane::Node> &node);

    static NodeExtensions *instance_;

    EditorLogic *editor_logic_;
    QHash<int, quint32> flags_;
};

} // namespace world

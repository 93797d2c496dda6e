#pragma once

#include <QHash>
#include <QObject>

class EditorLogic;

namespace world {

// Flags that editor tools attach to world nodes by id (a node a tool must leave alone, say).
// One object, reached through get() while it exists; the flags of a removed node and of a
// closed world go with them.
class NodeExtensions : public QObject
{
    Q_OBJECT

public:
    explicit NodeExtensions(EditorLogic *editor_logic, QObject *parent = nullptr);
    ~NodeExtensions() override;

    // Null before one is made.
    static NodeExtensions *get();

    // Follows the editor logic's node removals and world shutdowns.
    void init();

    // `flag`: one bit of a tool's choosing, 0 to 31.
    bool checkExtension(int node_id, int flag) const;
    void setExtension(int node_id, int flag, bool set);

private:
    static NodeExtensions *instance_;

    EditorLogic *editor_logic_;
    QHash<int, quint32> flags_;
};

} // namespace world

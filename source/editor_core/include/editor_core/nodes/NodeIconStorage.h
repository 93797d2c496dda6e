#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

namespace nodes {

// The node pictures of the embedded resources (":/images/nodes/<class name>.png"), each
// loaded once. A class without a picture of its own gets the unknown-type one.
class NodeIconStorage
{
public:
    NodeIconStorage() = default;
    NodeIconStorage(const NodeIconStorage &) = delete;
    NodeIconStorage &operator=(const NodeIconStorage &) = delete;

    // By the engine's node type code.
    const QIcon &typeIcon(int type);
    // A node reference opened for editing in place.
    const QIcon &editableReferenceIcon();

private:
    const QIcon &icon(const QString &picture);

    QHash<QString, QIcon> icons_;
};

} // namespace nodes

#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

#include <QObject>
#include <QSet>

class EditorLogic;

namespace as {
class AssetManager;
}

namespace core {
class FileCacher;
}

// Editing node references in place: which references the user opened from the world
// hierarchy to edit their nodes.
class NodeReferenceControls : public QObject
{
    Q_OBJECT

public:
    NodeReferenceControls(EditorLogic *editor_logic, as::AssetManager *asset_manager, core::FileCacher *file_cacher,
                          QObject *parent = nullptr);
    ~NodeReferenceControls() override;

    // Only node references can be opened; a world change closes them all.
    void setEditedFromHierarchy(const Korvane::Ptr<Korvane::Node> &node, bool edited);
    bool isEditedReferenceFromHierarchy(const Korvane::Ptr<Korvane::Node> &node) const;

signals:
    void editedChanged(int node_id);

private:
    void closeAll();

    QSet<int> edited_ids_;
};

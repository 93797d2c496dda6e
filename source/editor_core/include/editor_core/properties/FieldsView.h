#pragma once

#include <korvane/KorvaneGUID.h>

#include <QTreeWidget>

namespace as {
class AssetManager;
}

namespace prop {

struct Field;

// The fields of the selected node or asset, read-only. It follows the editor's selection
// unless locked, when it keeps showing what it showed, and the renames of the node it shows and
// of that node's parent (announced by the editor logic, for a rename and its undo and redo).
class FieldsView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit FieldsView(const as::AssetManager &manager, QWidget *parent = nullptr);

    void setLocked(bool locked);
    bool isLocked() const { return locked_; }

    // Shows the first selected node or asset, or nothing.
    void showSelection();
    // Reads what is shown anew: a node or asset that went away leaves the view empty.
    void refresh();

    // What is shown: a node id (0 for none) or an asset GUID (empty for none).
    int shownNode() const { return node_id_; }
    const Korvane::KGUID &shownAsset() const { return asset_; }

private:
    void onNodeRenamed(int id);
    void showFields(const QVector<Field> &fields);

    const as::AssetManager &manager_;
    bool locked_ = false;
    int node_id_ = 0;
    Korvane::KGUID asset_;
};

} // namespace prop

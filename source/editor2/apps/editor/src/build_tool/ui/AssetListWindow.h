#pragma once

#include <build_tool_core/AssetWildcard.h>

#include <QWidget>

class QTableView;

namespace as {
class AssetManager;
}

namespace build {

class AssetsListModel;

// The "Check List" window: the project's assets that a force-include list takes into a build,
// by path, each with what the build takes of it, the likely mistakes in red. A snapshot filled
// by check(): it empties when a listed asset changes, moves or goes. Selecting a row selects
// the asset's runtimes in the editor.
class AssetListWindow : public QWidget
{
    Q_OBJECT

public:
    AssetListWindow(as::AssetManager *asset_manager, QWidget *parent = nullptr);
    ~AssetListWindow() override;

    // Lists what `wildcards` take, sorted by path; on the GUI thread, under a wait cursor.
    void check(const AssetWildcardList &wildcards);
    void clear();

    const AssetsListModel *model() const { return model_; }
    QTableView *table() const { return table_; }

private:
    void onSelectionChanged();

    as::AssetManager *asset_manager_;
    AssetsListModel *model_;
    QTableView *table_;
};

} // namespace build

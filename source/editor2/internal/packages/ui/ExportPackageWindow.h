#pragma once

#include <packages/model/ModelItem.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QIcon>
#include <QPersistentModelIndex>
#include <QString>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QItemSelection;
class QLabel;
class QPushButton;
class ThumbnailProvider;
class TreeItemView;

namespace as {
class AssetManager;
}

namespace core {
class TreeItem;
class TreeModel;
} // namespace core

namespace pkg {

class DepGraph;
class DependenciesProxyModel;

namespace preset {
struct Data;
}

// The window in which the user reviews and trims a package export: a checkable tree of the
// selected assets and files with their dependencies, grouped by folder, the checked size,
// presets and the export button. It follows the dependency graph incrementally, so rows that
// stay keep their check boxes and expansion. It changes no selection and no file itself: every
// request leaves it as a signal.
class ExportPackageWindow : public QWidget
{
    Q_OBJECT

public:
    // Nothing given is owned; all of it outlives the window.
    ExportPackageWindow(as::AssetManager *asset_manager, DepGraph *dep_graph, ThumbnailProvider *thumbnail_provider,
                        QWidget *parent = nullptr);
    ~ExportPackageWindow() override;

    // The tree's state: every row's check, the folders' expansion and the dependency box; hidden
    // dependency rows included.
    preset::Data presetData() const;
    // Sets the dependency box, the checks and the expansion of the rows the preset names; a
    // record without a row is logged and skipped.
    void applyPreset(const preset::Data &data);

    void setAllChecked(Qt::CheckState state);
    void updateTree();
    void clearTree();

signals:
    void onCreatePackage(QString absolute_file_path, Korvane::Vector<Korvane::KGUID> asset_guids,
                         Korvane::Vector<Korvane::String> files, uint64_t package_size);
    void onSelectAssets();
    void onSelectPaths();
    void onLoadPreset(QString absolute_file_path);
    void onSavePreset(QString absolute_file_path);
    void onClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // One asset or plain file a rebuild wants in the tree.
    struct Entry
    {
        QString path;
        // Decides the row's place and order.
        QString relative_path;
        // The relative path case-folded and the length of its directory part (final "/"
        // included): made once per entry, so the sort's comparisons are plain.
        QString sort_key;
        int directory_size = 0;
        uint64_t size = 0;
        // Empty for a plain file.
        Korvane::KGUID guid;
        bool is_dependency = false;
    };

    QLayout *createSelectionRow();
    QLayout *createOptionsRow();
    void createTreeView();
    QLayout *createExportRow();

    void exportClicked();
    void updateSelectionInfo();
    void itemDataChanged(const QModelIndex &top_left, const QModelIndex &bottom_right, const QVector<int> &roles);
    void includeDependenciesClicked();
    void treeSelectionChanged();
    void showContextMenu(const QPoint &global_pos);
    void loadPresetClicked();
    void savePresetClicked();
    QModelIndex proxyRoot() const;
    // The rows the view shows: the proxy while it hides dependency rows, else the tree model
    // itself, which answers the same walks without the proxy's mapping. Its root is
    // proxyRoot() either way.
    QAbstractItemModel &shownRows() const;
    // Writes a row's check as a change the model reports, so the view follows.
    void setRowState(core::TreeItem *item, bool used);
    bool isRowExpanded(core::TreeItem *item) const;

    // The rebuild's steps.
    void removeStaleItems();
    void removeStaleAssets();
    void removeStaleFiles();
    void removeStaleDirs();
    bool directoryExists(const QString &path) const;
    void forgetSubtree(core::TreeItem *item);
    // The graph's content that has no row yet, sorted for placing; rows that stay get their
    // dependency flag on the way, so a rebuild reads paths and sizes of new content only.
    Korvane::Vector<Entry> collectEntries();
    Korvane::Vector<Korvane::KGUID> filterDependencies(const Korvane::Vector<Korvane::KGUID> &guids);
    void appendAssetEntries(Korvane::Vector<Entry> &entries, const Korvane::Vector<Korvane::KGUID> &guids,
                            bool is_dependency);
    static void setSortKey(Entry &entry);
    static bool lessByDirectoryThenPath(const Entry &a, const Entry &b);
    void placeRow(const Entry &entry);
    core::TreeItem *directoryRow(const QString &relative_path);
    // Sets every folder's dependency flag from the rows below it; `changed` is set when a flag
    // changes.
    static bool updateDirectoryDependencyFlags(core::TreeItem *item, bool &changed);

    QIcon itemIcon(const QModelIndex &index);
    static const QIcon &defaultItemIcon(const QModelIndex &index);
    void onThumbnailUpdated(const Korvane::KGUID &guid, const QIcon &icon);
    void onThumbnailFailed(const Korvane::KGUID &guid);
    void forgetPendingIcon(const Korvane::KGUID &guid);

    as::AssetManager *asset_manager_;
    DepGraph *dep_graph_;
    ThumbnailProvider *thumbnail_provider_;
    core::TreeModel *model_ = nullptr;
    DependenciesProxyModel *proxy_ = nullptr;
    TreeItemView *view_ = nullptr;
    QCheckBox *dependencies_check_box_ = nullptr;
    QLabel *size_label_ = nullptr;
    QPushButton *export_button_ = nullptr;
    QPushButton *load_preset_button_ = nullptr;
    QPushButton *save_preset_button_ = nullptr;
    Korvane::HashMap<Korvane::KGUID, QPersistentModelIndex> pending_icons_;
    Korvane::HashMap<Korvane::KGUID, core::TreeItem *> asset_items_;
    Korvane::HashMap<Korvane::String, core::TreeItem *> file_items_;
    Korvane::HashMap<Korvane::String, core::TreeItem *> dir_items_;
    // The file a dependency never shows as: "csharp_components.prop" in the asset root, found
    // on first use.
    QString csharp_components_path_;
    IconProvider icon_provider_;
    bool updating_ = false;
    bool tree_expanded_ = false;
};

} // namespace pkg

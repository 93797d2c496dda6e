#pragma once

#include <editor_core/asset_browser/AssetItem.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMetaTypes.h>
#include <korvane/KorvaneVector.h>

#include <QModelIndexList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class QListView;
class QMenu;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace as {

class AssetManager;
class DirIconStorage;
struct RenameOutcome;

// One asset browser window: the project's folders as a tree and the assets of the chosen
// folder as a list with their type icons. It follows the asset manager, and tells its owner
// what the user asks for: open an asset, show its users, export, create, rename.
class Browser : public QWidget
{
    Q_OBJECT

public:
    // The two views; a Create menu knows which one it was opened from.
    enum View { FolderTree = 0, AssetList = 1 };
    Q_ENUM(View)

    // Item data of both models: the assets' GUIDs, and the absolute paths of assets and folders.
    enum Role { GuidRole = AssetGuidRole, PathRole = AssetPathRole };

    // Renames an asset to the name typed in the name field, as AssetManager::rename takes it.
    using RenameFunction = std::function<RenameOutcome(const Korvane::KGUID &guid, const QString &new_name)>;

    // `root`: the data folder, whose folders the tree shows.
    Browser(AssetManager &manager, const DirIconStorage &dir_icons, const QString &root,
            RenameFunction rename, QWidget *parent = nullptr);
    ~Browser() override;

    // Absolute, without a trailing "/".
    QString currentFolder() const { return current_folder_; }
    // An unknown folder is refused (false).
    bool setCurrentFolder(const QString &path);
    // The folder tree at the data folder, nothing selected.
    void restoreStateToDefault();

    // The selected assets as indexes of the asset list's model.
    QModelIndexList selectedSourceIndexes() const;
    Korvane::Vector<Korvane::KGUID> selectedAssets() const;
    // Opens the name editor on an asset of the list. Assets are named in the list whatever
    // view the request came from, since the tree shows folders only.
    void edit(const QModelIndex &index, View view);

    // The context menu of a view, Create submenu and requests; a child of the browser that the
    // caller deletes.
    QMenu *createContextMenu(View view);

    QTreeView *folderView() const { return folder_view_; }
    QListView *assetView() const { return asset_view_; }
    QStandardItemModel *folderModel() const { return folder_model_; }
    QStandardItemModel *assetModel() const { return asset_model_; }

signals:
    void activateAsset(const Korvane::KGUID &guid);
    void assetsSelected(const Korvane::Vector<Korvane::KGUID> &guids);
    // The user works in this browser; its folder becomes where new assets go.
    void interacted();
    // A Create menu was filled by the registered extenders.
    void createMenuFilled(const QString &path, QMenu *menu, as::Browser::View view);
    void showWhoUsesAssets(const Korvane::Vector<Korvane::KGUID> &guids);
    void showWhatNodesUseAssets(const Korvane::Vector<Korvane::KGUID> &guids);
    void showWhatAssetsUsed(const Korvane::Vector<Korvane::KGUID> &guids);
    void replaceAssetsAndRuntimes(const Korvane::Vector<Korvane::KGUID> &guids);
    void exportPackage(const Korvane::Vector<Korvane::KGUID> &guids, const Korvane::Vector<QString> &paths);
    void batchRenameRequest();

private:
    void rebuild();
    void rebuildFolders();
    void rebuildAssets();
    QStandardItem *folderItem(const QString &path) const;
    bool isCorePath(const QString &path) const;
    void selectAssets(const QSet<Korvane::KGUID> &guids);
    void onContextMenuRequested(View view, const QPoint &pos);
    void addCreateMenu(QMenu *menu, View view);

    AssetManager &manager_;
    const DirIconStorage &dir_icons_;
    QString root_;
    QString current_folder_;
    QTreeView *folder_view_;
    QListView *asset_view_;
    QStandardItemModel *folder_model_;
    QStandardItemModel *asset_model_;
    // Assets that appeared since the last rebuild: they become the selection when shown.
    QSet<Korvane::KGUID> added_;
};

} // namespace as

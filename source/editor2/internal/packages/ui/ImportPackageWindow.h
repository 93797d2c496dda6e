#pragma once

#include <packages/model/ModelItem.h>

#include <korvane/KorvaneVector.h>

#include <QHash>
#include <QIcon>
#include <QModelIndex>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class Thumbnails;
class TreeItemView;

namespace as {
class AssetManager;
class AssetStorageState;
} // namespace as

namespace core {
class TreeItem;
class TreeModel;
} // namespace core

namespace pkg {

class Package;

// True when the row's size reads 0 (also when it has none): such a row takes no part in check
// changes or in the states of its folders.
bool hasNoSize(const QModelIndex &index);

// The review of an opened package before anything of it is copied into the project: its assets
// and plain files as a checkable tree, each asset that clashes with the project or would be
// renamed and each plain file that exists marked, a warning for another engine version, the
// checked size against the project volume's free space, and the option to force in everything
// the checked assets depend on. "Import Package" hands the importable checked rows out as
// package indexes; the window itself writes nothing into the project.
class ImportPackageWindow : public QWidget
{
    Q_OBJECT

public:
    // `package` must outlive the window; `name` is the package's file name for the title.
    ImportPackageWindow(as::AssetManager *asset_manager, Thumbnails *thumbnails, Package *package,
                        const QString &name, QWidget *parent);
    ~ImportPackageWindow() override;

    // A click on a row's check box, undone and replayed as setItemChecked.
    void onDataChanged(const QModelIndex &top_left, const QModelIndex &bottom_right, const QVector<int> &roles);
    // Checks or unchecks the row, or every row below a folder or the root.
    void setItemChecked(const QModelIndex &index, int state);
    void forceDependenciesToggled();
    void importClicked();

signals:
    void importAssets(Korvane::Vector<int> asset_indexes_to_import, Korvane::Vector<int> file_indexes);

private:
    // What an importable row stands for in the package.
    struct Entry
    {
        int index = -1;
        bool asset = false;
    };

    // Where a folder summary of validateTree stands.
    struct Summary
    {
        int state = Qt::Unchecked;
        bool dependency = false;
        bool empty = true;
    };

    void createModel();
    void fillTree(const as::AssetStorageState &state, const IconProvider &icon_provider);
    ModelItem *makeAssetRow(int index, const as::AssetStorageState &state, const IconProvider &icon_provider);
    ModelItem *makeFileRow(int index, const QString &project_path, const IconProvider &icon_provider);
    // Why a path that is not a safe one is refused.
    static QString unsafePathNote(const QString &path);
    // The folder row of `key`, made with any missing folder above it.
    core::TreeItem *getDirItem(const QString &key, bool always_included, const IconProvider &icon_provider);
    QIcon itemIcon(const QModelIndex &index) const;

    void createWarningLabel();
    void createErrorLabel();
    void createTreeView();
    QLayout *createBottomLayout();
    void updateSizeInfo();
    void updateVersionWarning();
    void treeSelectionChanged();
    void showContextMenu(const QPoint &global_pos);

    void buildDependencies();
    void collectCheckChanges(const QModelIndex &index, int state, bool by_folder);
    // The rows that the user's rows depend on, directly or through others.
    QSet<QModelIndex> neededRows() const;
    // Forces what the user's rows need now and frees what they no longer need.
    void updateForcedRows();
    void forceItem(const QModelIndex &row);
    void unforceItem(const QModelIndex &row);
    Summary validateTree(const QModelIndex &parent);
    void collectCheckedIndexes(Korvane::Vector<int> &assets, Korvane::Vector<int> &files) const;
    // Whether the gathering would list anything.
    bool hasImportable() const;
    QModelIndex rootIndex() const;

    as::AssetManager *asset_manager_;
    Thumbnails *thumbnails_;
    Package *package_;
    core::TreeModel *model_ = nullptr;
    QLabel *warning_ = nullptr;
    QLabel *error_label_ = nullptr;
    TreeItemView *view_ = nullptr;
    QCheckBox *dependencies_check_box_ = nullptr;
    QLabel *size_label_ = nullptr;
    QPushButton *import_button_ = nullptr;
    QIcon folder_icon_;
    QIcon file_folder_icon_;

    // Filled while the tree is built: the folder rows by path, the importable rows' package
    // entries, and the editor plug-in rows, which only their own click checks.
    QHash<QString, core::TreeItem *> dir_items_;
    QHash<const core::TreeItem *, Entry> entries_;
    // The row of each package asset, by its index in the package.
    QVector<const core::TreeItem *> asset_items_;
    QSet<const core::TreeItem *> plugin_items_;

    // The rows each asset row depends on directly. What a row needs through others is walked
    // from here when asked, so a long chain of assets costs no list per link.
    QHash<QModelIndex, QVector<QModelIndex>> direct_dependencies_;
    QSet<QModelIndex> user_checked_;
    // While forcing is on: the rows the user's rows need.
    QSet<QModelIndex> needed_;
    bool force_dependencies_ = false;
    bool updating_ = false;
};

} // namespace pkg

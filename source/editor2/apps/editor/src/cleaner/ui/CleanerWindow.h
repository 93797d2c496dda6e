#pragma once

#include <cleaner/runtimes/Runtimes.h>
#include <cleaner/ui/SimilarTab.h>

#include <editor_core/deps/FileDependencies.h>
#include <editor_core/jobs/JobInterface.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QByteArray>
#include <QHash>
#include <QModelIndexList>
#include <QPointer>
#include <QWidget>

#include <optional>

class LabelFieldLayout;
class QHBoxLayout;
class QLineEdit;
class QPoint;
class QTabWidget;
class QTableView;
class QAbstractItemModel;
class Thumbnails;
class WorldControls;

namespace as {
class AssetManager;
class DirIconStorage;
} // namespace as

namespace as_deps {
class DependenciesPresenter;
}

namespace core {
class ProgressDialog;
}

namespace cleaner {

class LostAssetsTableModel;
class LostRuntimesTableModel;
class UnusedAssetsTableModel;

// The percentage a progress report of `value` out of `max_value` shows; none for a maximum of
// 0 or less, which gives no percentage.
std::optional<int> progressPercent(int max_value, int value);

// The asset cleaner's window. Three analysis tabs each run one dependency walk of the project
// on the job queue (one run at a time, behind the "Cleaner" progress dialog) and list what it
// found: the assets and empty folders nothing uses, the references to GUIDs no asset has, and
// the runtime files no asset owns that something still references. The user deletes from the
// first and last tables, and their selection and the editor's follow each other. The fourth
// tab looks for similar materials and textures.
//
// Tools that keep assets alive by other means than references (the build tool's start world,
// say) record them here by their name, and the unused-assets result never lists a recorded
// asset.
//
// The tabs' widgets are made when the window is first shown: the editor makes the window at
// start, and few sessions open it. Until then the results and the folders are only kept.
class CleanerWindow : public QWidget
{
    Q_OBJECT

public:
    // The analysis tabs, in tab order.
    enum Tab { UnusedAssets = 0, LostAssets = 1, LostRuntimes = 2 };

    CleanerWindow(as::AssetManager *asset_manager, Thumbnails *thumbnails, as::DirIconStorage *dir_icons,
                  as_deps::DependenciesPresenter *dependencies_presenter, QWidget *main_window,
                  WorldControls *world_controls, const char *data_path, QWidget *parent);
    // Never while an analysis runs.
    ~CleanerWindow() override;

    // Forgets every asset recorded under the tool's name.
    void clearUsedAssets(const char *tool_name);
    // Records the asset under the tool's name; the asset must be a valid GUID.
    void addUsedAsset(const char *tool_name, const Korvane::KGUID &asset_id);
    // Whether any tool recorded the asset.
    bool isUsedAsset(const Korvane::KGUID &asset_id) const;
    // What the tool recorded, in recording order.
    Korvane::Vector<Korvane::KGUID> usedAssets(const char *tool_name) const;

    // The folder the tab's analysis looks into, as the chooser gave it; empty for the whole
    // project. The directory edit only shows it: what is typed there is never read.
    const Korvane::String &targetDirectory(Tab tab) const { return target_dirs_[tab]; }
    void selectTargetDirectory(Tab tab);
    // The data folder itself means the whole project.
    void setTargetDirectory(Tab tab, const QString &path);
    void resetTargetDirectory(Tab tab);

    // Starts the tab's analysis unless one runs; the tab's table is replaced when it is done,
    // and stays as it was when the run is cancelled or fails.
    void startAnalysis(Tab tab);
    bool isAnalysisRunning() const { return !progress_dialog_.isNull(); }

    void deleteSelectedAssets();
    void deleteListedAssets();
    void deleteSelectedRuntimes();
    void deleteListedRuntimes();
    void showIgnoreList();

    // The thumbnail provider's question about one asset: whether its unused-assets row is on
    // screen.
    void filterThumbnail(bool &visible, bool &known, const Korvane::KGUID &guid);

    void setVisible(bool visible) override;

signals:
    void showWhoUsesAssets(const Korvane::Vector<Korvane::KGUID> &assets);
    void showWhatNodesUseAssets(const Korvane::Vector<Korvane::KGUID> &assets);
    void showWhatAssetsUsed(const Korvane::Vector<Korvane::KGUID> &assets);
    void replaceAssets(const Korvane::Vector<Korvane::KGUID> &assets);

private:
    // A world node as the tables name it: the file that holds it and its id there.
    struct NodeKey
    {
        Korvane::KGUID file;
        int id = 0;
    };

    // Makes the tabs once.
    void ensureTabs();
    QTableView *createTableView(QAbstractItemModel *model);
    QWidget *createTabPage(Tab tab, QWidget *content);
    QHBoxLayout *createRefreshRow(Tab tab);
    LabelFieldLayout *createDirectoryRow(Tab tab);
    QHBoxLayout *createUnusedAssetsDeleteRow();
    QHBoxLayout *createLostRuntimesDeleteRow();
    QWidget *createUnusedAssetsContent();
    QWidget *createLostRuntimesContent();
    void connectAssetManager();
    void showDeleteMenu(const QPoint &position);

    void onAnalysisDone(Tab tab, const tbb::JobPtr &job);
    void closeProgressDialog();
    bool isListedAsUnused(const Korvane::KGUID &guid) const;
    void fillUnusedAssets(Korvane::Vector<Korvane::KGUID> unused, Korvane::Vector<Korvane::String> empty_dirs);
    void fillLostAssets(Tab tab, const Korvane::Vector<deps::FileDependencies> &files);
    void fillLostRuntimes(const Korvane::Vector<LostRuntime> &lost_runtimes);
    void fitLostRuntimesColumns();
    void showTargetDirectory(Tab tab);

    void deleteAssets(const QModelIndexList &indexes);
    void removeEmptyDir(const Korvane::String &dir);

    void onEditorSelectionChanged();
    void onUnusedSelectionChanged();
    void onLostAssetsSelectionChanged();
    void onLostRuntimesSelectionChanged();
    void selectUnusedRows(const Korvane::Vector<Korvane::KGUID> &guids);
    void selectLostAssetRows(const Korvane::Vector<Korvane::KGUID> &guids);
    void selectLostAssetRows(const Korvane::Vector<NodeKey> &nodes);
    void selectLostRuntimeRows(const Korvane::Vector<Korvane::KGUID> &guids);
    void selectLostRuntimeRows(const Korvane::Vector<NodeKey> &nodes);
    void selectRows(QTableView *view, bool &updating, const QModelIndexList &indexes);
    bool selectLostAssetNodes(const QModelIndexList &indexes);
    Korvane::Ptr<Korvane::Node> lostAssetRowNode(const QModelIndex &index) const;
    bool isOpenWorld(const Korvane::KGUID &guid) const;
    Korvane::KGUID nodeFileGUID(const Korvane::Ptr<Korvane::Node> &node) const;

    as::AssetManager *asset_manager_;
    WorldControls *world_controls_;
    as_deps::DependenciesPresenter *dependencies_presenter_;
    QWidget *main_window_;
    ThumbnailProvider thumbnail_provider_;
    SimilarTab similar_tab_;
    QTabWidget *tabs_ = nullptr;
    UnusedAssetsTableModel *unused_model_ = nullptr;
    QTableView *unused_view_ = nullptr;
    LostAssetsTableModel *lost_assets_model_ = nullptr;
    QTableView *lost_assets_view_ = nullptr;
    LostRuntimesTableModel *lost_runtimes_model_ = nullptr;
    QTableView *lost_runtimes_view_ = nullptr;
    // Set only while an analysis runs; a dialog its parent took away counts as none.
    QPointer<core::ProgressDialog> progress_dialog_;
    QHash<QByteArray, Korvane::Vector<Korvane::KGUID>> used_assets_;
    // Set while this window changes that table's selection, or hands it to the editor, so the
    // change that comes back is ignored.
    bool updating_unused_selection_ = false;
    bool updating_lost_assets_selection_ = false;
    bool updating_lost_runtimes_selection_ = false;
    QLineEdit *directory_edits_[3] = {};
    Korvane::String target_dirs_[3];
};

} // namespace cleaner

#pragma once

#include <content_profiler/surface/Filter.h>
#include <content_profiler/surface/SelectionSync.h>
#include <content_profiler/surface/model/ItemCreator.h>
#include <content_profiler/surface/model/Mode.h>

#include <editor_core/thumbnails/ThumbnailProvider.h>

#include <korvane/KorvaneVector.h>

#include <QWidget>

#include <memory>

class ComboBox;
class QBoxLayout;
class QLabel;
class QToolButton;
class Thumbnails;
class TreeItemView;

namespace as {
class AssetManager;
}

namespace core {
class TreeModel;
}

namespace prof {

class SortModel;
class Treemap;

// The "Surfaces" tab of the content profiler: on "Refresh" one row of rendering statistics per
// surface of the open world (those the viewport drew, or all), in a sortable tree with chosen
// columns and in a treemap, with four counts above the tree. Tree, treemap and the editor's node
// selection follow each other. Nothing is collected until the user asks. GUI thread only.
class SurfaceProfiler : public QWidget
{
    Q_OBJECT

public:
    SurfaceProfiler(as::AssetManager *asset_manager, Thumbnails *thumbnails);
    ~SurfaceProfiler() override;

    // The refresh: collects the rows and shows them in the tree, the counts and the treemap.
    void update();
    void updateStatistics();

    TreeItemView *treeView() const { return tree_view_; }
    core::TreeModel *treeModel() const { return tree_model_.get(); }
    SortModel *sortModel() const { return sort_model_.get(); }
    Treemap *treemap() const { return treemap_.get(); }
    Filter &filter() { return filter_; }

private slots:
    void on_mode_changed(prof::Mode mode);
    void on_masks_changed(const Korvane::Vector<bool> &enabled, const Korvane::Vector<uint> &masks);

private:
    QBoxLayout *createLocationBar();
    QBoxLayout *createStatisticsBar();
    void setupUi();

    ThumbnailProvider thumbnail_provider_;
    Filter filter_;
    std::unique_ptr<core::TreeModel> tree_model_;
    std::unique_ptr<SortModel> sort_model_;
    QLabel *surfaces_label_ = nullptr;
    QLabel *meshes_label_ = nullptr;
    QLabel *nodes_label_ = nullptr;
    QLabel *materials_label_ = nullptr;
    TreeItemView *tree_view_ = nullptr;
    QToolButton *filter_button_ = nullptr;
    std::unique_ptr<Treemap> treemap_;
    ItemCreator item_creator_;
    SelectionSync selection_sync_;
};

} // namespace prof

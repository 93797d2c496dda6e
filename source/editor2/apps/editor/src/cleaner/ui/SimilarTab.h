#pragma once

#include <cleaner/similar/SimilarSearcher.h>
#include <cleaner/ui/SimilarFilter.h>
#include <cleaner/ui/SimilarModel.h>
#include <cleaner/ui/SimilarSettings.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QObject>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPoint;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class Thumbnails;
class TreeItemView;

namespace cleaner {

// The cleaner's "Similar Assets" tab: the user picks a directory, the kinds to compare, a
// threshold and two resolutions, presses "Refresh", follows and can cancel the search (one step
// per editor frame), and sees the groups of similar materials and textures as a tree of
// thumbnails, one top row per group. Two selected rows show their similarity; the selected rows
// and the editor's asset selection follow each other; the context menu asks the editor about
// the selected assets. The settings are read when the tab is made, its widgets when they are
// first asked for: the cleaner makes the tab at start, and few sessions open it.
class SimilarTab : public QObject
{
    Q_OBJECT

public:
    using Settings = SimilarSettings;

    SimilarTab(as::AssetManager *asset_manager, Thumbnails *thumbnails);
    ~SimilarTab() override;

    // The tab's top widget, made by the first call.
    QWidget *widget();

signals:
    void showWhoUsesAssets(const Korvane::Vector<Korvane::KGUID> &guids);
    void showWhatNodesUseAssets(const Korvane::Vector<Korvane::KGUID> &guids);
    void showWhatAssetsUsed(const Korvane::Vector<Korvane::KGUID> &guids);
    void replaceAssets(const Korvane::Vector<Korvane::KGUID> &guids);

private:
    void createWidget();
    QWidget *createRefreshRow();
    QLayout *createFields();
    QLayout *createDirectoryField();
    QLayout *createThresholdField();

    void browseDirectory();
    void startSearch();
    void onFrame();
    void onSearchFinished();
    void onTreeSelectionChanged();
    void onEditorSelectionChanged();
    void showContextMenu(const QPoint &point);
    Korvane::Vector<Korvane::KGUID> selectedGuids() const;
    void setSearching(bool searching);

    Settings settings_;
    as::AssetManager *asset_manager_;
    SimilarFilter filter_;
    SimilarSearcher searcher_;
    Model model_;
    QWidget *widget_ = nullptr;
    QPushButton *refresh_button_ = nullptr;
    QPushButton *cancel_button_ = nullptr;
    QLineEdit *directory_edit_ = nullptr;
    QSpinBox *threshold_spin_ = nullptr;
    QComboBox *compared_resolution_combo_ = nullptr;
    QComboBox *preview_resolution_combo_ = nullptr;
    TreeItemView *tree_view_ = nullptr;
    QSlider *icon_size_slider_ = nullptr;
    QLabel *similarity_label_ = nullptr;
    QProgressBar *progress_bar_ = nullptr;
    // Set while one selection direction updates the other, so the other's change does not come
    // back: a selection made elsewhere must not be trimmed to the rows of this tree.
    bool syncing_selection_ = false;
};

} // namespace cleaner

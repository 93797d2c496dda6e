#pragma once

#include <content_profiler/texture/data/TextureItem.h>
#include <content_profiler/texture/model/TreemapTraits.h>

#include <core_base/widgets/TreemapScene.h>

#include <editor_core/thumbnails/ThumbnailProvider.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QWidget>

#include <functional>
#include <memory>

class CheckBox;
class ComboBox;
class EditorSettings;
class QBoxLayout;
class QLabel;
class QMenu;
class QTableView;
class Thumbnails;

namespace as {
class AssetManager;
}

namespace tprof {

class TexturesFilterProxyModel;
class TexturesList;
class TexturesModel;

// The "Textures" tab of the content profiler: on "Refresh" the textures the renderer streams
// (all that are in video memory, or what the viewport shows), as a sortable table with counts
// and as a treemap weighted by video memory in seven groupings. Table, treemap and the editor's
// runtime selection follow each other; the table's context menu asks which assets or world
// nodes use the selected textures' assets, or which assets they use. GUI thread only.
class Window : public QWidget
{
    Q_OBJECT

public:
    Window(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent);
    ~Window() override;

    void refresh();
    // 0 "From Video Memory" or 1 "From Viewport": the source of the next refresh.
    void setLocation(int location);
    void setDisplayCoreAssets(bool display);
    // An index of the "Group By" list; others change nothing.
    void setGroupBy(int index);

    // Geometry, "Display Core Assets" and the location (taken only when 0 or 1).
    void restoreSettings(EditorSettings &settings);
    void saveSettings(EditorSettings &settings) const;

    bool displayCoreAssets() const { return display_core_assets_; }
    int location() const { return location_; }
    QTableView *tableView() const { return textures_view_; }
    const widgets::TreemapScene<TextureItem> &scene() const { return scene_; }
    widgets::TreemapScene<TextureItem> &scene() { return scene_; }
    const TexturesList &list() const { return *list_; }

    // The context menu of the selected rows; null when no selected row has an asset. The caller
    // runs and deletes it.
    QMenu *createContextMenu();

public slots:
    // A changed or moved asset; `asset_guid` is never empty.
    void assetChanged(Korvane::KGUID asset_guid);
    // A removed asset; `asset_guid` is never empty.
    void assetRemoved(Korvane::KGUID asset_guid);

signals:
    void showWhoUsesAssets(Korvane::Vector<Korvane::KGUID> guids);
    void showWhatNodesUseAssets(Korvane::Vector<Korvane::KGUID> guids);
    void showWhatAssetsUsed(Korvane::Vector<Korvane::KGUID> guids);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QBoxLayout *createToolbar();
    QBoxLayout *createStatisticsBar();
    // The path column stretches into what the other columns leave: the table keeps room for a
    // path of typical length beside them, so that the splitter never narrows the paths to their
    // first letters.
    void keepRoomForPaths();
    void createTableView();
    QWidget *createTreemapPanel();

    // Rebuilds the treemap and replaces the table's rows through `replace_rows`, keeping the
    // selection of the textures that are still listed and leaving the editor's alone.
    void rebuild(const std::function<void()> &replace_rows);
    void updateTreemap();
    void updateStatistics();
    void applyProxyFlags();

    void onEditorSelectionChanged();
    void onTableSelectionChanged();
    void onTreemapSelectionChanged();
    // The distinct asset GUIDs of the selected rows, in selection order.
    Korvane::Vector<Korvane::KGUID> selectedAssets() const;
    void selectInTable(const Korvane::Vector<Korvane::KGUID> &guids);
    void selectInTreemap(const Korvane::Vector<Korvane::KGUID> &guids);
    static void applyToEditor(const Korvane::Vector<Korvane::KGUID> &guids);

    as::AssetManager *asset_manager_;
    ThumbnailProvider thumbnail_provider_;
    widgets::TreemapScene<TextureItem> scene_;
    std::unique_ptr<TexturesList> list_;
    TexturesModel *model_ = nullptr;
    TexturesFilterProxyModel *proxy_ = nullptr;
    QTableView *textures_view_ = nullptr;
    ComboBox *location_box_ = nullptr;
    CheckBox *core_box_ = nullptr;
    QLabel *count_label_ = nullptr;
    QLabel *memory_label_ = nullptr;
    QLabel *selected_count_label_ = nullptr;
    QLabel *selected_memory_label_ = nullptr;
    bool syncing_ = false;
    int location_ = 0;
    bool display_core_assets_ = true;
};

} // namespace tprof

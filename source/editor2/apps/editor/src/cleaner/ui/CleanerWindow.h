#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QByteArray>
#include <QHash>
#include <QWidget>

#include <memory>

class Thumbnails;
class WorldControls;

namespace as {
class AssetManager;
class DirIconStorage;
} // namespace as

namespace as_deps {
class DependenciesPresenter;
}

namespace cleaner {

class SimilarTab;

// The asset cleaner's window: finds the project's unused assets and groups of similar ones. Tools that keep assets alive
// by other means than references (a tool's own settings, say) record them here by their name,
// and the unused-assets result never lists a recorded asset.
class CleanerWindow : public QWidget
{
    Q_OBJECT

public:
    CleanerWindow(as::AssetManager *asset_manager, Thumbnails *thumbnails, as::DirIconStorage *dir_icons,
                  as_deps::DependenciesPresenter *dependencies_presenter, QWidget *main_window,
                  WorldControls *world_controls, const char *data_path, QWidget *parent);
    ~CleanerWindow() override;

    // Forgets every asset recorded under the tool's name.
    void clearUsedAssets(const char *tool_name);
    // Records the asset under the tool's name; the asset must be a valid GUID.
    void addUsedAsset(const char *tool_name, const Korvane::KGUID &asset_id);
    // Whether any tool recorded the asset.
    bool isUsedAsset(const Korvane::KGUID &asset_id) const;
    // What the tool recorded, in recording order.
    Korvane::Vector<Korvane::KGUID> usedAssets(const char *tool_name) const;

signals:
    void showWhoUsesAssets(const Korvane::Vector<Korvane::KGUID> &assets);
    void showWhatNodesUseAssets(const Korvane::Vector<Korvane::KGUID> &assets);
    void showWhatAssetsUsed(const Korvane::Vector<Korvane::KGUID> &assets);
    void replaceAssets(const Korvane::Vector<Korvane::KGUID> &assets);

private:
    QHash<QByteArray, Korvane::Vector<Korvane::KGUID>> used_assets_;
    std::unique_ptr<SimilarTab> similar_tab_;
};

} // namespace cleaner

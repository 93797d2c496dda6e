#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QWidget>

class EditorSettings;
class Thumbnails;

namespace as {
class AssetManager;
}

namespace tprof {

// The "Textures" tab of the content profiler: the textures the renderer streams, with what they
// cost. The editor's asset notifications reach it through its slots; it asks for the assets
// that use or are used by the selected textures through its signals.
class Window : public QWidget
{
    Q_OBJECT

public:
    Window(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent);

    // Geometry, "Display Core Assets" and the location (taken only when 0 or 1).
    void restoreSettings(EditorSettings &settings);
    void saveSettings(EditorSettings &settings) const;

    bool displayCoreAssets() const { return display_core_assets_; }
    int location() const { return location_; }

public slots:
    // A changed or moved asset; `asset_guid` is never empty.
    void assetChanged(Korvane::KGUID asset_guid);
    // A removed asset; `asset_guid` is never empty.
    void assetRemoved(Korvane::KGUID asset_guid);

signals:
    void showWhoUsesAssets(Korvane::Vector<Korvane::KGUID> guids);
    void showWhatNodesUseAssets(Korvane::Vector<Korvane::KGUID> guids);
    void showWhatAssetsUsed(Korvane::Vector<Korvane::KGUID> guids);

private:
    bool display_core_assets_ = true;
    int location_ = 0;
};

} // namespace tprof

#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QWidget>

class EditorSettings;
class Thumbnails;

namespace as {
class AssetManager;
}

namespace prof {

// The content profiler: what the open world's surfaces and textures cost, toggled through the
// window manager. Its textures tab's settings are kept in the editor settings.
class Window : public QWidget
{
    Q_OBJECT

public:
    Window(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent);

    // Once after construction: `presenter` answers the window's asset requests (its
    // dependency operation); the textures tab's settings are restored.
    void init(QObject *presenter, EditorSettings &settings);
    void saveSettings(EditorSettings &settings) const;

signals:
    void showWhoUsesAssets(const Korvane::Vector<Korvane::KGUID> &assets);
    void showWhatNodesUseAssets(const Korvane::Vector<Korvane::KGUID> &assets);
    void showWhatAssetsUsed(const Korvane::Vector<Korvane::KGUID> &assets);

private:
    QWidget *textures_tab_;
};

} // namespace prof

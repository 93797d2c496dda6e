#pragma once

#include <QWidget>

class EditorSettings;
class Thumbnails;

namespace as {
class AssetManager;
}

namespace KorvaneEditor {
class Presenter;
}

namespace tprof {
class Window;
}

namespace prof {

// The "Content Profiler" tool window: what the open world's surfaces and the streamed textures
// cost, as two tabs. It passes the asset manager's notifications to the textures tab and the
// tab's requests for asset dependencies to the presenter, and lets the presenter keep the
// textures tab's settings.
class Window : public QWidget
{
    Q_OBJECT

public:
    Window(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent);

    // Once after construction: routes the notifications and requests, then restores the
    // textures tab's settings.
    void init(KorvaneEditor::Presenter *presenter, EditorSettings &settings);
    void saveSettings(EditorSettings &settings) const;

    tprof::Window *texturesTab() const { return textures_; }

private:
    void setupWindow();
    void setupUi();
    void connectSignals(KorvaneEditor::Presenter *presenter);

    as::AssetManager *asset_manager_;
    Thumbnails *thumbnails_;
    tprof::Window *textures_ = nullptr;
};

} // namespace prof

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
// textures tab's settings. The tabs are made when the window is first shown or asked for them:
// the editor makes the window at start, and few sessions open it.
class Window : public QWidget
{
    Q_OBJECT

public:
    Window(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent);

    // Once after construction: the presenter that gets the textures tab's requests and the
    // settings the tab starts from, both taken up when the tabs are made.
    void init(KorvaneEditor::Presenter *presenter, EditorSettings &settings);
    // Keeps the textures tab's settings; a window never shown changed none.
    void saveSettings(EditorSettings &settings) const;

    tprof::Window *texturesTab();

    void setVisible(bool visible) override;

private:
    void setupWindow();
    // Makes the tabs once, routes the notifications and requests and restores the settings.
    void ensureTabs();
    void setupUi();
    void connectSignals();

    as::AssetManager *asset_manager_;
    Thumbnails *thumbnails_;
    KorvaneEditor::Presenter *presenter_ = nullptr;
    EditorSettings *settings_ = nullptr;
    tprof::Window *textures_ = nullptr;
};

} // namespace prof

#pragma once

#include <QObject>

class AsyncEngineFileLoader;
class EditorLogic;
class EditorSettings;
class NodeControls;
class NodeReferenceControls;
class PreviewManager;
class Thumbnails;
class UserProjectSettings;
class View;
class ViewportManager;
class WorldControls;

namespace as {
class AssetManager;
class Presenter;
} // namespace as

namespace core {
class FileCacher;
}

namespace cs {
class Manager;
}

namespace manipulators {
class EditorManipulators;
}

namespace nodes {
class NodeIconProvider;
}

namespace sh {
class ShortcutManager;
}

namespace tools {

class ToolBarManager;

// The editor's tools: owns the tools tool bar (ToolBarManager) and the current tool mode. It is
// handed every service a tool works with; the tools themselves come with their own windows.
class Presenter : public QObject
{
    Q_OBJECT

public:
    // The tool mode the editor starts in and returns to when the layout is reset.
    static constexpr int DefaultMode = 0;

    Presenter(EditorSettings *editor_settings, UserProjectSettings *user_project_settings, EditorLogic *editor,
              Thumbnails *thumbnails, as::Presenter *asset_presenter, as::AssetManager *asset_manager,
              NodeReferenceControls *node_refs_controls, manipulators::EditorManipulators *manipulators,
              ViewportManager *viewports, cs::Manager *cs_manager, View *main_window, WorldControls *world_controls,
              sh::ShortcutManager *shortcut_manager, AsyncEngineFileLoader *async_file_loader,
              core::FileCacher *file_cacher, nodes::NodeIconProvider *node_icon_provider,
              PreviewManager *preview_manager, NodeControls *node_controls, QObject *parent);
    ~Presenter() override;

    // Once, after construction; false when called again.
    bool init();
    // Once the whole editor is in place.
    void postInit();
    void shutdown();

    bool isInitialized() const { return initialized_; }
    int mode() const { return mode_; }
    void setMode(int mode);
    void resetMode() { setMode(DefaultMode); }

signals:
    void modeChanged(int mode);

private:
    ToolBarManager *tool_bar_manager_;
    bool initialized_ = false;
    int mode_ = DefaultMode;
};

} // namespace tools

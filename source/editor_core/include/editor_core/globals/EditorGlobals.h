#pragma once

// The editor's shared services and GUI objects, reachable from every tool. The presenter fills
// the fields while it starts and sets them back to null while it shuts down; the records own
// nothing. Everything here is used on the GUI thread only.

class EditorLogic;
class EditorSettings;
class EditorShortcuts;
class FrameThreadManager;
class ImpostorGrabberWindow;
class LightBakingWidget;
class MainMenuInterface;
class NodeControls;
class NodeReferenceControls;
class ObjectMeshClusterControls;
class RenderControls;
class RuntimeClipboard;
class SettingsWindow;
class Thumbnails;
class UndoPrivate;
class View;
class ViewportManager;
class WorldControls;

namespace as {
class AssetManager;
class Presenter;
class RuntimeModel;
} // namespace as

namespace cs {
class Manager;
}

namespace CurveEditor {
class Manager;
}

namespace manipulators {
class EditorManipulators;
}

namespace prop {
class PropertyNotifier;
}

namespace sh {
class ShortcutManager;
}

namespace world {
class Presenter;
}

namespace wm {
class WindowManagerPrivate;
}

namespace depr {

struct Globals
{
    EditorLogic *editor = nullptr;
    prop::PropertyNotifier *property_notifier = nullptr;
    cs::Manager *cs_manager = nullptr;
    FrameThreadManager *frame_thread_manager = nullptr;
    sh::ShortcutManager *shortcut_manager = nullptr;
    RuntimeClipboard *clipboard = nullptr;
    NodeControls *node_controls = nullptr;
    WorldControls *world_controls = nullptr;
    RenderControls *render_controls = nullptr;
    EditorShortcuts *editor_shortcuts = nullptr;
    NodeReferenceControls *node_refs_controls = nullptr;
    ObjectMeshClusterControls *cluster_controls = nullptr;
    UndoPrivate *undo = nullptr;
    manipulators::EditorManipulators *manipulators = nullptr;
    Thumbnails *thumbnails = nullptr;
    as::AssetManager *asset_manager = nullptr;
    as::Presenter *asset_presenter = nullptr;
    as::RuntimeModel *runtime_model = nullptr;
    EditorSettings *settings = nullptr;
};

struct GuiGlobals
{
    // Set by the window manager itself while it exists.
    wm::WindowManagerPrivate *window_manager = nullptr;
    world::Presenter *world_presenter = nullptr;
    CurveEditor::Manager *curve_editor = nullptr;
    ViewportManager *viewports = nullptr;
    MainMenuInterface *main_menu = nullptr;
    SettingsWindow *settings_window = nullptr;
    View *main_window = nullptr;
    ImpostorGrabberWindow *impostor_grabber = nullptr;
    LightBakingWidget *light_baking = nullptr;
};

extern Globals g;
extern GuiGlobals gui;

} // namespace depr

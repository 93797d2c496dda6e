#pragma once

#include <editor_core/windows/EngineGuiWindow.h>

#include <korvane/KorvaneGUID.h>

class EditorLogic;
class ViewportWindowScene;

namespace as {
class AssetManager;
}

namespace Korvane {
class Engine;
}

// The host window of the track editor, which the editor script implements: it offers the
// script the callbacks the track editor needs and drives the script's tracker functions.
class Tracker : public KorvaneEditor::EngineGuiWindow
{
    Q_OBJECT

public:
    // The script group holding the callbacks the track editor calls.
    static constexpr const char *CALLBACKS_GROUP = "Editor2Callbacks";

    // Registers the callbacks before the editor script is loaded, so that it is compiled
    // against them.
    explicit Tracker(QWidget *parent);
    ~Tracker() override;

    // Once: binds the window to the engine and the editor logic and registers it with the
    // window manager.
    void init(as::AssetManager *asset_manager, EditorLogic *editor_logic);
    // Undoes init; the engine must still run.
    void shutdown();

    // The viewport the track editor works in; null points it at the window itself while the
    // last viewport given stays remembered for the next show.
    void setViewport(ViewportWindowScene *viewport);
    // What the script works in now: a viewport, or null for the window itself.
    ViewportWindowScene *getScriptViewport() const { return script_viewport_; }

    // Off while something else drives the tracks frame by frame (a video capture).
    void setUpdateEnabled(bool enabled) { update_enabled_ = enabled; }
    bool isUpdateEnabled() const { return update_enabled_; }

    void clearTrack();
    // Loads the track asset into the track editor; the window is named after it, or the user
    // is told why it could not be loaded. Nothing for the empty GUID.
    void loadTrack(const Korvane::KGUID &guid);

    // The Load, Save and Clear actions: the track asset chooser, the save chooser, and the
    // question before the tracks go.
    void onLoadClicked();
    void onSaveClicked();
    void onClearClicked();

    void onUpdate() override;

signals:
    void manipulatorPressed();
    void manipulatorReleased();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The script's callbacks.
    void onManipulatorPressed();
    void onManipulatorReleased();

    void resetTitle();
    // "Tracker - <the track's name>".
    void setTrackTitle(const Korvane::KGUID &guid);

    as::AssetManager *asset_manager_ = nullptr;
    EditorLogic *editor_logic_ = nullptr;
    Korvane::Engine *engine_ = nullptr;
    ViewportWindowScene *viewport_ = nullptr;
    ViewportWindowScene *script_viewport_ = nullptr;
    bool update_enabled_ = true;
    bool manipulator_activated_ = false;
};

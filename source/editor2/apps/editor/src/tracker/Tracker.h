#pragma once

#include <editor_core/windows/EngineGuiWindow.h>

#include <korvane/KorvaneEvent.h>
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneGui.h>
#include <korvane/KorvaneVariable.h>

#include <QPointer>

class EditorLogic;
class ViewportWindowScene;

namespace as {
class AssetManager;
}

namespace Korvane {
class Engine;
}

// The host window of the track editor, which the editor script implements: it offers the
// script the callbacks the track editor needs, gives it the Load, Save and Clear buttons and
// shows the editor it builds, points it at the current scene viewport and drives its update.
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

    // Once: binds the window to the engine and the editor logic, builds the track editor with
    // the script (sized after the editor it gives) and registers it with the window manager.
    void init(as::AssetManager *asset_manager, EditorLogic *editor_logic);
    // Undoes init; the engine must still run.
    void shutdown();

    // Hands the script the viewport's GUI and player to work in; null hands it empty ones while
    // the last viewport given stays remembered for the next show.
    void setViewport(ViewportWindowScene *viewport);
    // The viewport the script works in now, or null when it has none.
    ViewportWindowScene *getScriptViewport() const;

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
    // Lets the user pick a material and hands it, with `data`, to the script function named.
    void onBrowseMaterialClicked(const char *function, Korvane::Variable data);

    // Builds the track editor: the buttons, the script's editor widget and the window's size.
    void createContent();
    // Calls the script function behind the handle; nothing before init or after shutdown.
    template <typename... Args>
    Korvane::Variable call(int handle, const Args &...args) const;

    void resetTitle();
    // "Tracker - <the track's name>".
    void setTrackTitle(const Korvane::KGUID &guid);

    as::AssetManager *asset_manager_ = nullptr;
    EditorLogic *editor_logic_ = nullptr;
    Korvane::Engine *engine_ = nullptr;
    // Guarded: a viewport may close while the window remembers it.
    QPointer<ViewportWindowScene> viewport_;
    QPointer<ViewportWindowScene> script_viewport_;
    Korvane::Ptr<Korvane::WidgetButton> load_button_;
    Korvane::Ptr<Korvane::WidgetButton> save_button_;
    Korvane::Ptr<Korvane::WidgetButton> clear_button_;
    // The buttons' click subscriptions, which end with the window.
    Korvane::EventConnection load_clicked_;
    Korvane::EventConnection save_clicked_;
    Korvane::EventConnection clear_clicked_;

    // The editor script's functions, looked up by init.
    struct ScriptFunctions
    {
        int tracker_init = 0;
        int tracker_shutdown = 0;
        int tracker_update = 0;
        int set_viewport_gui = 0;
        int set_viewport_player = 0;
        int load_track = 0;
        int save_track = 0;
        int clear_track = 0;
    };
    ScriptFunctions functions_;
    bool update_enabled_ = true;
    bool manipulator_activated_ = false;
};

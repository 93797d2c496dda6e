#include <tracker/Tracker.h>

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneInterpreter.h>

namespace {

// The editor script's tracker functions that take no arguments.
constexpr const char *TRACKER_SHUTDOWN = "tracker_shutdown";
constexpr const char *TRACKER_UPDATE = "tracker_update";
constexpr const char *CLEAR_TRACK = "clear_track";

} // namespace

Tracker::Tracker(QWidget *parent)
    : KorvaneEditor::EngineGuiWindow(parent)
{
    setObjectName(QStringLiteral("Tracker"));
    resetTitle();
    setRenderingPolicy(RENDERING_POLICY_WINDOW_VISIBLE);

    const int group = Korvane::Interpreter::addGroup(CALLBACKS_GROUP);
    Korvane::Interpreter::addExternDefine(group, "HAS_EDITOR2");
    Korvane::Interpreter::addExternLibrary(group, "editor2_callbacks");
    Korvane::Interpreter::addExternFunction(group, "editor2_callbacks.manipulatorPressed",
                                            Korvane::MakeCallback(this, &Tracker::onManipulatorPressed));
    Korvane::Interpreter::addExternFunction(group, "editor2_callbacks.manipulatorReleased",
                                            Korvane::MakeCallback(this, &Tracker::onManipulatorReleased));
}

Tracker::~Tracker()
{
    Korvane::Interpreter::removeGroup(CALLBACKS_GROUP);
}

void Tracker::init(as::AssetManager *asset_manager, EditorLogic *editor_logic)
{
    KORVANE_ASSERT(editor_logic_ == nullptr);
    asset_manager_ = asset_manager;
    editor_logic_ = editor_logic;
    connect(editor_logic_, &EditorLogic::onWorldInit, this, &Tracker::clearTrack);
    connect(editor_logic_, &EditorLogic::onWorldShutdown, this, &Tracker::clearTrack);
    engine_ = Korvane::Engine::get();
    KorvaneEditor::WindowManager::add(this, KorvaneEditor::WindowManager::FloatingToolWindow);
}

void Tracker::shutdown()
{
    KORVANE_ASSERT(engine_);
    KorvaneEditor::WindowManager::remove(this);
    disconnect(editor_logic_, &EditorLogic::onWorldInit, this, &Tracker::clearTrack);
    disconnect(editor_logic_, &EditorLogic::onWorldShutdown, this, &Tracker::clearTrack);
    Korvane::Interpreter::runFunction(TRACKER_SHUTDOWN);
    asset_manager_ = nullptr;
    editor_logic_ = nullptr;
    engine_ = nullptr;
}

void Tracker::setViewport(ViewportWindowScene *viewport)
{
    if (viewport)
        viewport_ = viewport;
    script_viewport_ = viewport;
}

void Tracker::clearTrack()
{
    Korvane::Interpreter::runFunction(CLEAR_TRACK);
    resetTitle();
}

void Tracker::onUpdate()
{
    KorvaneEditor::EngineGuiWindow::onUpdate();
    if (update_enabled_)
        Korvane::Interpreter::runFunction(TRACKER_UPDATE);
}

void Tracker::showEvent(QShowEvent *event)
{
    setViewport(viewport_);
    KorvaneEditor::EngineGuiWindow::showEvent(event);
}

void Tracker::hideEvent(QHideEvent *event)
{
    setViewport(nullptr);
    // The script lets go of the viewport it drew into, whatever the update switch says.
    Korvane::Interpreter::runFunction(TRACKER_UPDATE);
    KorvaneEditor::EngineGuiWindow::hideEvent(event);
}

void Tracker::onManipulatorPressed()
{
    // Presses repeated without a release count once.
    if (manipulator_activated_)
        return;
    manipulator_activated_ = true;
    emit manipulatorPressed();
}

void Tracker::onManipulatorReleased()
{
    KORVANE_ASSERT(manipulator_activated_);
    manipulator_activated_ = false;
    emit manipulatorReleased();
}

void Tracker::resetTitle()
{
    setWindowTitle(tr("Tracker"));
}

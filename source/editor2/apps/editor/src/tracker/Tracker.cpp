#include <tracker/Tracker.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/dialogs/Dialogs.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneInterpreter.h>
#include <korvane/KorvaneVariable.h>

namespace {

// The editor script's tracker functions that take no arguments.
constexpr const char *TRACKER_SHUTDOWN = "tracker_shutdown";
constexpr const char *TRACKER_UPDATE = "tracker_update";
constexpr const char *CLEAR_TRACK = "clear_track";
// The editor script's track functions that take the track file's path.
constexpr const char *LOAD_TRACK = "load_track";
constexpr const char *SAVE_TRACK = "save_track";

// Calls the editor script's function of one argument; nothing without an engine.
Korvane::Variable runScript(const char *name, const Korvane::Variable &argument)
{
    const Korvane::Engine *engine = Korvane::Engine::get();
    if (!engine)
        return Korvane::Variable();
    return engine->runFunction(Korvane::Variable(engine->getFunctionHandle(name, 1)), argument);
}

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

void Tracker::loadTrack(const Korvane::KGUID &guid)
{
    if (!guid.isValid())
        return;
    const Korvane::StringStack<256> path = Korvane::FileSystem::guidToPath(guid);
    if (runScript(LOAD_TRACK, Korvane::Variable(path.get())).getInt() != 0) {
        setTrackTitle(guid);
        return;
    }
    resetTitle();
    core::MessageBox::critical(this, tr("Error"),
                               tr("Can't load track\n") + QString::fromLatin1(Korvane::Console::getLastError()),
                               QMessageBox::Ok);
}

void Tracker::onLoadClicked()
{
    Dialogs::browseAssetTrack([this](const Korvane::KGUID &guid) { loadTrack(guid); }, Korvane::KGUID(),
                              Dialogs::Modal);
}

void Tracker::onSaveClicked()
{
    Dialogs::saveAssetTrack(
        [](const QString &fpath) {
            SOFT_ASSERT(!fpath.isEmpty());
            runScript(SAVE_TRACK, Korvane::Variable(fpath.toUtf8().constData()));
        },
        [this](const Korvane::KGUID &guid) {
            if (guid.isValid())
                setTrackTitle(guid);
        },
        Korvane::KGUID(), Dialogs::Modal);
}

void Tracker::onClearClicked()
{
    if (core::MessageBox::question(this, tr("Confirm"), tr("Clear tracks?"), QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes)
        clearTrack();
}

void Tracker::onUpdate()
{
    KorvaneEditor::EngineGuiWindow::onUpdate();
    if (update_enabled_)
        Korvane::Interpreter::runFunction(TRACKER_UPDATE);
}

void Tracker::focusInEvent(QFocusEvent *event)
{
    KorvaneEditor::EngineGuiWindow::focusInEvent(event);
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

void Tracker::setTrackTitle(const Korvane::KGUID &guid)
{
    // The name of the track's file as the project keeps it (an asset's source runtime).
    QString name;
    if (asset_manager_) {
        const as::Runtime runtime = asset_manager_->runtime(guid);
        name = runtime.isNull() ? asset_manager_->asset(guid).findSRuntime().getName() : runtime.getName();
    }
    setWindowTitle(tr("Tracker - %1").arg(name));
}

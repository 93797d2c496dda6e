/*
 * Hosts the script-built track editor in an engine GUI window. The constructor registers the
 * callbacks the script calls back into. init looks up the script's functions by name and argument
 * count, then builds the content. Every later step goes through call, which does nothing while no
 * engine is bound. Showing and hiding hand the script either the remembered scene viewport or
 * empty ones. World init and world shutdown both clear the track. The title follows the last track
 * asset loaded or saved.
 */
#include <tracker/Tracker.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/dialogs/Dialogs.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneInterpreter.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvaneQt.h>

namespace {

// The engine GUI's flag that lets the script's editor fill the window.
constexpr int CONTENT_FLAGS = Korvane::Gui::ALIGN_EXPAND;
// Room below the script's editor, added to its height before the window is sized.
constexpr int CONTENT_MARGIN = 20;

} // namespace

Tracker::Tracker(QWidget *parent)
    : KorvaneEditor::EngineGuiWindow(parent)
{
    setObjectName(QStringLiteral("Tracker"));
    resetTitle();
    setRenderingPolicy(RENDERING_POLICY_WINDOW_VISIBLE);

    // Each callback goes into the one named group that the destructor removes, and the define and
    // the library name are added to that same group.
    const int group = Korvane::Interpreter::addGroup(CALLBACKS_GROUP);
    Korvane::Interpreter::addExternDefine(group, "HAS_EDITOR2");
    Korvane::Interpreter::addExternLibrary(group, "editor2_callbacks");
    Korvane::Interpreter::addExternFunction(group, "editor2_callbacks.manipulatorPressed",
                                            Korvane::MakeCallback(this, &Tracker::onManipulatorPressed));
    Korvane::Interpreter::addExternFunction(group, "editor2_callbacks.manipulatorReleased",
                                            Korvane::MakeCallback(this, &Tracker::onManipulatorReleased));
    Korvane::Interpreter::addExternFunction(group, "editor2_callbacks.browseMaterialClicked",
                                            Korvane::MakeCallback(this, &Tracker::onBrowseMaterialClicked));
}

Tracker::~Tracker()
{
    Korvane::Interpreter::removeGroup(CALLBACKS_GROUP);
}

void Tracker::init(as::AssetManager *asset_manager, EditorLogic *editor_logic)
{
    // A second init would connect the world signals to clearTrack twice and build the content
    // again.
    KORVANE_ASSERT(editor_logic_ == nullptr);
    asset_manager_ = asset_manager;
    editor_logic_ = editor_logic;
    connect(editor_logic_, &EditorLogic::onWorldInit, this, &Tracker::clearTrack);
    connect(editor_logic_, &EditorLogic::onWorldShutdown, this, &Tracker::clearTrack);
    engine_ = Korvane::Engine::get();
    // Each handle is looked up with the number of arguments its script function takes;
    // tracker_init, for example, gets the GUI and the three buttons.
    functions_.tracker_init = engine_->getFunctionHandle("tracker_init", 4);
    functions_.tracker_shutdown = engine_->getFunctionHandle("tracker_shutdown", 0);
    functions_.tracker_update = engine_->getFunctionHandle("tracker_update", 0);
    functions_.set_viewport_gui = engine_->getFunctionHandle("set_viewport_gui", 1);
    functions_.set_viewport_player = engine_->getFunctionHandle("set_viewport_player", 1);
    functions_.load_track = engine_->getFunctionHandle("load_track", 1);
    functions_.save_track = engine_->getFunctionHandle("save_track", 1);
    functions_.clear_track = engine_->getFunctionHandle("clear_track", 0);
    // The content is built only after the handles exist, because building it runs tracker_init.
    createContent();
    KorvaneEditor::WindowManager::add(this, KorvaneEditor::WindowManager::FloatingToolWindow);
}

void Tracker::createContent()
{
    const Korvane::Ptr<Korvane::Gui> &gui = getGui();
    load_button_ = Korvane::WidgetButton::create(gui, tr("Load").toUtf8().constData());
    save_button_ = Korvane::WidgetButton::create(gui, tr("Save").toUtf8().constData());
    clear_button_ = Korvane::WidgetButton::create(gui, tr("Clear").toUtf8().constData());
    load_button_->getEventClicked().connect(load_clicked_, Korvane::MakeCallback(this, &Tracker::onLoadClicked));
    save_button_->getEventClicked().connect(save_clicked_, Korvane::MakeCallback(this, &Tracker::onSaveClicked));
    clear_button_->getEventClicked().connect(clear_clicked_, Korvane::MakeCallback(this, &Tracker::onClearClicked));

    // The script receives the window's GUI and the three buttons and returns its editor widget.
    const Korvane::Ptr<Korvane::Widget> content =
        call(functions_.tracker_init, Korvane::Variable(gui), Korvane::Variable(load_button_),
             Korvane::Variable(save_button_), Korvane::Variable(clear_button_))
            .getWidget();
    // A script without a track editor leaves the window empty (the engine logged why).
    if (!content)
        return;
    gui->addChild(content, CONTENT_FLAGS);
    content->arrange();
    const int width = content->getWidth();
    const int height = content->getHeight() + CONTENT_MARGIN;
    // The window opens at the content's size and may shrink to a third of its width and half its
    // height. A 600 × 380 editor gives a 600 × 400 window with a 200 × 200 minimum.
    setMinimumSize(width / 3, height / 2);
    resize(width, height);
}

template <typename... Args>
Korvane::Variable Tracker::call(int handle, const Args &...args) const
{
    // Before init and after shutdown, engine_ is null, so the script is not run and an empty
    // Variable comes back.
    return engine_ ? engine_->runFunction(Korvane::Variable(handle), args...) : Korvane::Variable();
}

void Tracker::shutdown()
{
    KORVANE_ASSERT(engine_);
    // The script's shutdown runs while engine_ is still set. Clearing engine_ afterwards turns
    // every later call into a no-op.
    KorvaneEditor::WindowManager::remove(this);
    disconnect(editor_logic_, &EditorLogic::onWorldInit, this, &Tracker::clearTrack);
    disconnect(editor_logic_, &EditorLogic::onWorldShutdown, this, &Tracker::clearTrack);
    call(functions_.tracker_shutdown);
    asset_manager_ = nullptr;
    editor_logic_ = nullptr;
    engine_ = nullptr;
}

void Tracker::setViewport(ViewportWindowScene *viewport)
{
    Korvane::Ptr<Korvane::Gui> gui;
    Korvane::Ptr<Korvane::Player> player;
    // viewport_ changes only for a real viewport, while script_viewport_ takes every value, null
    // included.
    if (viewport) {
        viewport_ = viewport;
        gui = viewport->getGui();
        player = viewport->getInternalPlayer();
    }
    script_viewport_ = viewport;
    call(functions_.set_viewport_gui, Korvane::Variable(gui));
    call(functions_.set_viewport_player, Korvane::Variable(player));
}

ViewportWindowScene *Tracker::getScriptViewport() const
{
    return script_viewport_;
}

void Tracker::clearTrack()
{
    call(functions_.clear_track);
    resetTitle();
}

void Tracker::loadTrack(const Korvane::KGUID &guid)
{
    if (!guid.isValid())
        return;
    const Korvane::StringStack<256> path = Korvane::FileSystem::guidToPath(guid);
    // The script's load_track returns a nonzero int on success, and the title is set only then.
    if (call(functions_.load_track, Korvane::Variable(path.get())).getInt() != 0) {
        setTrackTitle(guid);
        return;
    }
    resetTitle();
    // On failure the title goes back to plain and the engine console's last error is shown.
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
    // The first callback has the script write the track to the chosen path. The second names the
    // window after the saved asset when its GUID is valid.
    Dialogs::saveAssetTrack(
        [this](const QString &fpath) {
            SOFT_ASSERT(!fpath.isEmpty());
            call(functions_.save_track, Korvane::Variable(Korvane::toKorvaneString(fpath).get()));
        },
        [this](const Korvane::KGUID &guid) {
            if (guid.isValid())
                setTrackTitle(guid);
        },
        Korvane::KGUID(), Dialogs::Modal);
}

void Tracker::onClearClicked()
{
    // Only an explicit Yes clears the tracks.
    if (core::MessageBox::question(this, tr("Confirm"), tr("Clear tracks?"), QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes)
        clearTrack();
}

void Tracker::onUpdate()
{
    KorvaneEditor::EngineGuiWindow::onUpdate();
    // The base window's update runs every frame, but the script's update runs only while enabled.
    if (update_enabled_)
        call(functions_.tracker_update);
}

void Tracker::focusInEvent(QFocusEvent *event)
{
    KorvaneEditor::EngineGuiWindow::focusInEvent(event);
}

void Tracker::showEvent(QShowEvent *event)
{
    // Showing hands the script the viewport remembered from before the last hide.
    setViewport(viewport_);
    KorvaneEditor::EngineGuiWindow::showEvent(event);
}

void Tracker::hideEvent(QHideEvent *event)
{
    // viewport_ survives this call, so the next show restores it.
    setViewport(nullptr);
    // The script lets go of the viewport it drew into, whatever the update switch says.
    call(functions_.tracker_update);
    KorvaneEditor::EngineGuiWindow::hideEvent(event);
}

void Tracker::onManipulatorPressed()
{
    // Presses repeated without a release count once.
    if (manipulator_activated_)
        return;
    // The flag pairs the signals: manipulatorReleased follows only a manipulatorPressed that was
    // emitted.
    manipulator_activated_ = true;
    emit manipulatorPressed();
}

void Tracker::onManipulatorReleased()
{
    // A release whose press never came (its event was dropped when memory ran out) has nothing
    // to finish.
    if (!manipulator_activated_)
        return;
    manipulator_activated_ = false;
    emit manipulatorReleased();
}

void Tracker::onBrowseMaterialClicked(const char *function, Korvane::Variable data)
{
    if (!engine_)
        return;
    // The function named by the script is looked up on each click and takes two arguments: the
    // chosen material's GUID and data.
    const int handle = engine_->getFunctionHandle(function, 2);
    Dialogs::browseAssetMaterial(
        [this, handle, &data](const Korvane::KGUID &guid) {
            // An invalid GUID calls nothing.
            if (guid.isValid())
                call(handle, Korvane::Variable(guid), data);
        },
        Korvane::KGUID(), Dialogs::Modal);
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
        // A GUID with a runtime of its own is named by that runtime; otherwise the asset's source
        // runtime gives the name. Without an asset manager the name stays empty, giving "Tracker -
        // ".
        const as::Runtime runtime = asset_manager_->runtime(guid);
        name = runtime.isNull() ? asset_manager_->asset(guid).findSRuntime().getName() : runtime.getName();
    }
    setWindowTitle(tr("Tracker - %1").arg(name));
}

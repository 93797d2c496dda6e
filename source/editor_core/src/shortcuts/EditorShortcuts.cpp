/*
 * Registers editor-wide actions with the shortcut manager and holds the slots that open help and
 * community pages. `init` creates one `QAction` per action name and connects it to a callable;
 * undo and redo follow the undo history to stay enabled or disabled. World actions look up the
 * global world controls at the moment they fire, so they act on whatever controls exist then. Page
 * openers log a warning when a page does not open.
 */
#include <editor_core/shortcuts/EditorShortcuts.h>

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetFilter.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/shell/Shell.h>
#include <editor_core/shortcuts/ShortcutManager.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/widgets/HelpButton.h>
#include <editor_core/windows/View.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneLog.h>

#include <QAction>
#include <QPointer>
#include <QUrl>

namespace {

const char discordAddress[] = "https://discord.gg/korvane";
const char videoTutorialsAddress[] = "https://www.youtube.com/@korvane";
const char forumsAddress[] = "https://developer.korvane.com/forum/";

QString documentationAddress(const char *key)
{
    // An empty key gives the documentation root, which both `openDocumentationUrl` and
    // `documentationHost` use.
    return QString::fromUtf8(core::makeDocsLink(key).get());
}

// A page that does not open leaves a line in the log, so a click without effect can be traced.
void openPage(const QString &address)
{
    if (!core::openUrl(address))
        Korvane::Log::warning("EditorShortcuts: the web page \"%s\" could not be opened\n", qUtf8Printable(address));
}

} // namespace

EditorShortcuts::EditorShortcuts(QObject *parent)
    : QObject(parent)
{
}

void EditorShortcuts::init()
{
    // Without a shortcut manager nothing is registered, and the actions below never exist.
    sh::ShortcutManager *shortcuts = depr::g.shortcut_manager;
    if (!shortcuts)
        return;
    using KorvaneEditor::Undo;
    QAction *undo = addAction(*shortcuts, "undo", &Undo::undo);
    QAction *redo = addAction(*shortcuts, "redo", &Undo::redo);
    // The lambda captures the raw action pointers; both actions are children of this object, so
    // they live as long as the connection below.
    const auto followHistory = [undo, redo] {
        undo->setEnabled(Undo::canUndo());
        redo->setEnabled(Undo::canRedo());
    };
    // Run once here so the enabled state is correct before the history first changes.
    followHistory();
    // With no undo instance, enablement stays as it was set on the line above.
    if (Undo *history = Undo::instance())
        connect(history, &Undo::changed, this, followHistory);

    // Wraps a world command so that it fetches the controls each time it fires; if no controls
    // exist, the action does nothing.
    const auto world = [](const std::function<void(WorldControls &)> &run) {
        return [run] {
            if (WorldControls *controls = depr::g.world_controls)
                run(*controls);
        };
    };
    addAction(*shortcuts, "world_save", world([](WorldControls &controls) { controls.saveWorld(false); }));
    addAction(*shortcuts, "world_save_as", world([](WorldControls &controls) { controls.saveWorld(true); }));
    addAction(*shortcuts, "world_close", world([](WorldControls &controls) { controls.closeWorld(); }));
    addAction(*shortcuts, "world_open", &EditorShortcuts::openWorld);
    // Closing the main window asks about the world first.
    addAction(*shortcuts, "close_editor", [] {
        if (View *main_window = depr::gui.main_window)
            main_window->close();
    });
    addAction(*shortcuts, "toggle_skinned_mesh_world_visualizer",
              [this] { toggleHelpersGizmo({HELPER_SKINNED_MESH_WORLD_VISUALIZER}); });
}

QAction *EditorShortcuts::addAction(sh::ShortcutManager &shortcuts, const char *action,
                                    const std::function<void()> &run)
{
    // Parented to this object, which owns and deletes it.
    auto *qaction = new QAction(this);
    qaction->setObjectName(QString::fromLatin1(action));
    // Using this object as the connection context disconnects the callable when this object is
    // destroyed.
    connect(qaction, &QAction::triggered, this, run);
    // The manager looks the action up by this name when a matching shortcut is pressed.
    shortcuts.registerAction(QString::fromLatin1(action), qaction);
    return qaction;
}

void EditorShortcuts::openWorld()
{
    as::Presenter *assets = depr::g.asset_presenter;
    // `QPointer` lets the callback check, when the dialog finishes, that the controls still exist.
    const QPointer<WorldControls> controls = depr::g.world_controls;
    if (!assets || !controls)
        return;
    assets->showBrowseDialog(
        [controls](const Korvane::KGUID &asset, const Korvane::KGUID &) {
            if (controls)
                controls->openWorld(asset);
        },
        as::AssetFilter::create(as::WORLD), tr("Open World"), controls->getWorldAssetGUID(), false);
}

void EditorShortcuts::toggleHelpersGizmo(const QSet<int> &helper_types)
{
    // A type is removed if it is shown and added otherwise: shown {1} toggled with {1,2} becomes
    // {2}.
    for (int type : helper_types) {
        if (!shown_helpers_.remove(type))
            shown_helpers_.insert(type);
    }
    // The signal carries the requested types, not the set that is shown afterwards.
    emit helpersGizmoToggled(helper_types);
}

void EditorShortcuts::openDiscordUrl()
{
    openPage(QString::fromLatin1(discordAddress));
}

void EditorShortcuts::openGettingStartedUrl()
{
    openPage(documentationAddress("getting_started/"));
}

void EditorShortcuts::openVideoTutorialsUrl()
{
    openPage(QString::fromLatin1(videoTutorialsAddress));
}

void EditorShortcuts::openDocumentationUrl()
{
    openPage(documentationAddress(""));
}

void EditorShortcuts::openForumsUrl()
{
    openPage(QString::fromLatin1(forumsAddress));
}

QString EditorShortcuts::documentationHost()
{
    // Only the host part of the documentation root is returned.
    return QUrl(documentationAddress("")).host();
}

QString EditorShortcuts::forumsHost()
{
    return QUrl(QString::fromLatin1(forumsAddress)).host();
}

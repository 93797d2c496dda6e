/*
 * Keeps the editor's viewport scenes: creates, shows, hides and closes them, pushes the shared
 * paused, rectangle and wireframe settings into each, and tracks the last hovered scene and the
 * one that takes input. scenes_ holds every scene in creation order; hidden_ holds the hidden
 * subset in the order they were hidden, and a scene counts as visible when it is in the first list
 * and not the second. init connects to selection and window signals and restores the saved layout
 * or opens one fresh scene; shutdown saves the layout and then closes every scene. On each frame
 * postUpdate lets visible scenes render, hands the engine a camera and sets the editor player.
 */
#include <editor_core/viewports/ViewportManager.h>

#include <editor_core/selection/Selection.h>
#include <editor_core/viewports/IViewportManagerSettings.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneRender.h>

#include <QDataStream>
#include <QIODevice>
#include <QMenu>

namespace {

// restoreState treats any blob that does not start with this tag as having no state, and init then
// opens a fresh scene.
const quint32 stateMagic = 0x56504D31;  // "VPM1"
// sizeof counts the terminating zero, so createScene's -1 gives the prefix length: "viewport_3"
// gets the title "Viewport 3". restoreState skips names without this prefix.
const char sceneNamePrefix[] = "viewport_";

using KorvaneEditor::WindowManager;

} // namespace

ViewportManager::ViewportManager(std::unique_ptr<IViewportManagerSettings> settings, QObject *parent)
    : QObject(parent)
    , settings_(std::move(settings))
{
    // The settings are required, since init, shutdown and createScene read them without a check.
    KORVANE_ASSERT(settings_);
    // Registered so that these pointer types can pass through queued signals and QVariant.
    qRegisterMetaType<ViewportWindowScene *>();
    qRegisterMetaType<QMenu *>();
}

ViewportManager::~ViewportManager()
{
    // Scenes left open (no shutdown) go with the manager, out of the window manager first.
    for (const QString &name : getSceneNames())
        closeScene(name);
}

void ViewportManager::init()
{
    if (KorvaneEditor::Selection *selection = KorvaneEditor::Selection::instance())
        connect(selection, &KorvaneEditor::Selection::changed, this, &ViewportManager::redrawAll);
    if (WindowManager *windows = WindowManager::instance())
        connect(windows, &WindowManager::closed, this, &ViewportManager::onWindowClosed);
    // When restoring yields no scene, an empty name with create set opens one under the first free
    // name.
    if (!restoreState(settings_->getState()))
        showScene(QString(), true);
}

void ViewportManager::postInit()
{
    redrawAll();
}

void ViewportManager::shutdown()
{
    // The state is saved before the scenes close, or it would hold an empty list.
    settings_->setState(saveState());
    for (const QString &name : getSceneNames())
        closeScene(name);
    // The engine camera and player are cleared so the engine holds none from the closed scenes.
    Korvane::Render::setEditorCamera(Korvane::Ptr<Korvane::Camera>());
    Korvane::Editor::setPlayer({});
}

void ViewportManager::postUpdate()
{
    // Scenes render before the camera handover, and the player is set last from the current scene.
    for (ViewportWindowScene *scene : getScenes(true))
        scene->renderFrame();
    handOverEngineCamera();
    // The editor player follows the current scene viewport.
    ViewportWindowScene *current = currentScene();
    Korvane::Editor::setPlayer(current ? current->getPlayer() : Korvane::Ptr<Korvane::Player>());
}

void ViewportManager::handOverEngineCamera() const
{
    const Korvane::Vector<ViewportWindowScene *> shown = getScenes(true);
    // The input-active scene wins only while it is visible; otherwise the first visible one, or an
    // empty camera when none is shown.
    ViewportWindowScene *scene = shown.contains(input_active_.data()) ? input_active_.data() : nullptr;
    if (!scene && !shown.empty())
        scene = shown[0];
    Korvane::Render::setEditorCamera(scene ? scene->engineCamera() : Korvane::Ptr<Korvane::Camera>());
}

void ViewportManager::editorClear()
{
    redrawAll();
}

void ViewportManager::nodeAdded(int)
{
    redrawAll();
}

void ViewportManager::nodeRemoved(int)
{
    redrawAll();
}

void ViewportManager::nodeUpdated(int)
{
    redrawAll();
}

void ViewportManager::worldInit()
{
    // Hidden scenes are reframed too.
    for (ViewportWindowScene *scene : getScenes(false))
        scene->frameWorld();
}

void ViewportManager::worldShutdown()
{
    redrawAll();
}

Korvane::Vector<ViewportWindowScene *> ViewportManager::getScenes(bool only_visible) const
{
    Korvane::Vector<ViewportWindowScene *> scenes;
    // Deleted scenes leave null pointers behind, and these are skipped; with only_visible set,
    // hidden scenes are skipped as well.
    for (const QPointer<ViewportWindowScene> &scene : scenes_) {
        if (scene && !(only_visible && hidden_.contains(scene)))
            scenes.append(scene.data());
    }
    return scenes;
}

ViewportWindowScene *ViewportManager::getScene(const QString &name) const
{
    for (const QPointer<ViewportWindowScene> &scene : scenes_) {
        if (scene && scene->getName() == name)
            return scene;
    }
    return nullptr;
}

QStringList ViewportManager::getSceneNames() const
{
    QStringList names;
    for (ViewportWindowScene *scene : getScenes(false))
        names.append(scene->getName());
    return names;
}

ViewportWindowScene *ViewportManager::showScene(const QString &name, bool create)
{
    ViewportWindowScene *scene = nullptr;
    // create only matters for an empty name; a non-empty unknown name fails the soft assert and
    // returns null.
    if (name.isEmpty() && create)
        scene = createScene(freeSceneName());
    else
        scene = getScene(name);
    SOFT_ASSERT_RETURN(scene, nullptr);
    // Showing removes the scene from hidden_ and shows its window.
    setHidden(scene, false);
    return scene;
}

void ViewportManager::showLastHiddenScene()
{
    if (!hidden_.isEmpty())
        setHidden(hidden_.last(), false);
}

void ViewportManager::hideLastScene()
{
    const Korvane::Vector<ViewportWindowScene *> visible = getScenes(true);
    // The last visible one in creation order.
    if (!visible.empty())
        setHidden(visible.last(), true);
}

void ViewportManager::closeScene(const QString &name)
{
    ViewportWindowScene *scene = getScene(name);
    SOFT_ASSERT(scene);
    // Emitted before removal, so listeners can still find the scene by name.
    emit viewportAboutToBeDestroyed(name);
    scenes_.removeAll(scene);
    hidden_.removeAll(scene);
    const bool was_hovered = last_hovered_ == scene;
    // The window manager drops the scene only if it still holds a window of that name.
    if (WindowManager::instance() && WindowManager::contains(name))
        WindowManager::remove(scene);
    delete scene;
    // The change signal comes after the delete.
    if (was_hovered)
        emit lastHoveredChanged();
}

ViewportWindowScene *ViewportManager::lastHovered() const
{
    return last_hovered_;
}

ViewportWindowScene *ViewportManager::currentScene() const
{
    // The last hovered scene counts only while it is visible; otherwise the first visible one, or
    // null.
    const Korvane::Vector<ViewportWindowScene *> shown = getScenes(true);
    for (ViewportWindowScene *scene : shown)
        if (scene == last_hovered_)
            return scene;
    return shown.empty() ? nullptr : shown[0];
}

void ViewportManager::enableRectangle(bool enabled)
{
    rectangle_enabled_ = enabled;
    for (ViewportWindowScene *scene : getScenes(false))
        scene->setRectangleEnabled(enabled);
}

void ViewportManager::setInputActive(ViewportWindowScene *scene)
{
    input_active_ = scene;
    // At most one scene is flagged; passing null or an unmanaged scene clears the flag on all of
    // them.
    for (ViewportWindowScene *s : getScenes(false))
        s->setInputActive(s == scene);
}

ViewportWindowScene *ViewportManager::inputActive() const
{
    return input_active_;
}

void ViewportManager::pauseAllViewports()
{
    paused_ = true;
    for (ViewportWindowScene *scene : getScenes(false))
        scene->setPaused(true);
}

void ViewportManager::startAllViewports()
{
    paused_ = false;
    for (ViewportWindowScene *scene : getScenes(false))
        scene->setPaused(false);
}

ViewportWindowScene *ViewportManager::createScene(const QString &name)
{
    auto *scene = new ViewportWindowScene(name);
    // The title drops the prefix, so "viewport_2" becomes "Viewport 2".
    scene->setWindowTitle(tr("Viewport %1").arg(name.mid(int(sizeof(sceneNamePrefix)) - 1)));
    // A new scene takes the current paused, rectangle and grid/icon settings, so it matches the
    // scenes already open.
    scene->setPaused(paused_);
    scene->setRectangleEnabled(rectangle_enabled_);
    scene->setWireframeOptions({settings_->isShowGrid(true), settings_->isShowIcons(true)});
    connect(scene, &ViewportWindowScene::hovered, this, [this, scene] { onHovered(scene); });
    connect(scene, &ViewportWindowScene::selectionActivated, this, &ViewportManager::viewportSelectionActivated);
    connect(scene, &ViewportWindowScene::nodeCreationMenuRequested, this, &ViewportManager::fillNodeCreationMenu);
    connect(scene, &ViewportWindowScene::skinnedMeshVisualizerToggled, this,
            &ViewportManager::toggleSkinnedMeshWorldVisualizer);
    // The scene is listed before the window manager adds it and before viewportCreated is emitted,
    // so handlers can already find it.
    scenes_.append(scene);
    if (WindowManager::instance())
        WindowManager::add(scene, WindowManager::CentralTabArea);
    emit viewportCreated(name);
    return scene;
}

QString ViewportManager::freeSceneName() const
{
    // Returns the lowest number in use by no scene: with viewport_1 and viewport_3 open it gives
    // viewport_2. The loop ends, since only finitely many scenes exist.
    for (int n = 1;; ++n) {
        const QString name = QLatin1String(sceneNamePrefix) + QString::number(n);
        if (!getScene(name))
            return name;
    }
}

void ViewportManager::setHidden(ViewportWindowScene *scene, bool hidden)
{
    // Removing first keeps each scene in hidden_ at most once, and hiding it again moves it to the
    // end.
    hidden_.removeAll(scene);
    if (hidden)
        hidden_.append(scene);
    // The lists are kept even without a window manager; only the window calls are skipped.
    if (!WindowManager::instance())
        return;
    if (hidden)
        WindowManager::hide(scene);
    else
        WindowManager::show(scene);
}

void ViewportManager::onHovered(ViewportWindowScene *scene)
{
    if (last_hovered_ == scene)
        return;
    last_hovered_ = scene;
    emit lastHoveredChanged();
}

void ViewportManager::onWindowClosed(QWidget *window)
{
    // A tab the user closed is hidden, not gone: it can be shown again.
    for (const QPointer<ViewportWindowScene> &scene : scenes_) {
        // The window manager has already closed the tab, so only the bookkeeping is updated, and a
        // scene is never listed twice.
        if (scene == window && !hidden_.contains(scene))
            hidden_.append(scene);
    }
}

void ViewportManager::redrawAll()
{
    for (ViewportWindowScene *scene : getScenes(false))
        scene->update();
}

QByteArray ViewportManager::saveState() const
{
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    // Layout: tag, count, then for each scene its name, hidden flag and the scene's own blob.
    stream << stateMagic << qint32(scenes_.size());
    for (ViewportWindowScene *scene : getScenes(false))
        stream << scene->getName() << hidden_.contains(scene) << scene->saveState();
    return state;
}

bool ViewportManager::restoreState(const QByteArray &state)
{
    QDataStream stream(state);
    quint32 magic = 0;
    qint32 count = 0;
    stream >> magic >> count;
    if (stream.status() != QDataStream::Ok || magic != stateMagic)
        return false;
    for (qint32 i = 0; i < count; ++i) {
        QString name;
        bool hidden = false;
        QByteArray scene_state;
        stream >> name >> hidden >> scene_state;
        // A truncated stream stops the loop but keeps the scenes already created.
        if (stream.status() != QDataStream::Ok)
            break;
        // Names without the prefix, and names already present, are skipped.
        if (!name.startsWith(QLatin1String(sceneNamePrefix)) || getScene(name))
            continue;
        ViewportWindowScene *scene = createScene(name);
        scene->restoreState(scene_state);
        setHidden(scene, hidden);
    }
    // True when any scene exists, including ones created before this call.
    return !scenes_.isEmpty();
}

ViewportManager *createViewportManager(IViewportManagerSettings *settings, sh::ShortcutManager *, View *,
                                       NodeControls *, EditorLogic *, nodes::NodeIconProvider *, QObject *parent)
{
    // The manager takes ownership of the settings; the other arguments are not used here.
    return new ViewportManager(std::unique_ptr<IViewportManagerSettings>(settings), parent);
}

void destroyViewportManager(ViewportManager *manager)
{
    delete manager;
}

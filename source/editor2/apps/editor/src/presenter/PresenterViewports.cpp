/*
 * Connects the editor's viewports to the rest of the presenter: it creates the viewport manager,
 * feeds it editor-logic events, and keeps an overlay registry in step with the viewport scenes as
 * they open and close. Four watchers (shader precompilation, shader compilation, thumbnail
 * generation and light baking) put a pop-up on every viewport when their work starts. Each pop-up
 * removes itself when that work ends, and viewports opened meanwhile get one too. The light-meter
 * and texture-density overlays follow each viewport's render debug mode. The asserts impose an
 * order: init_gui_viewports first, then init_gui_viewports_overlays, then the watcher and overlay
 * setups. Shader compilation yields to precompilation only if the precompile watcher was set up
 * before it.
 */
#include <presenter/Presenter.h>

#include <presenter/SettingsAdapters.h>
#include <tools/watchers/PrecompileAllShadersPopupWidget.h>
#include <tools/watchers/PrecompileAllShadersWatcher.h>
#include <tools/watchers/ShadersCompilationPopupWidget.h>
#include <tools/watchers/ShadersCompilationWatcher.h>
#include <tools/watchers/ThumbnailsGenerationPopupWidget.h>
#include <tools/watchers/ThumbnailsGenerationWatcher.h>
#include <tracker/Tracker.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/light_baking/LightBakingProgressWidget.h>
#include <editor_core/light_baking/LightBakingWatcher.h>
#include <editor_core/light_baking/LightBakingWidget.h>
#include <editor_core/materials/Presenter.h>
#include <editor_core/nodes/Creators.h>
#include <editor_core/nodes/NodeControls.h>
#include <editor_core/shortcuts/EditorShortcuts.h>
#include <editor_core/viewports/LightMeterMaxIntensityWidget.h>
#include <editor_core/viewports/RenderDebugMode.h>
#include <editor_core/viewports/TextureScreenDensityWidget.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/viewports/ViewportsOverlays.h>
#include <editor_core/world/WorldControls.h>
#include <editor_core/world_presenter/Presenter.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneFileSystem.h>

#include <QFileInfo>
#include <QMenu>
#include <QPointer>

#include <functional>

namespace KorvaneEditor {

namespace {

using WidgetFactory = ViewportsOverlays::WidgetFactory;
// Called with a viewport and its render debug mode, at once and on every change of the mode.
using ModeHandler = std::function<void(ViewportWindowScene *scene, int mode)>;

// The light meter looks for widgets under this name in the other viewports' scenes so it can tie
// them together.
const QString LightMeterObjectName = QStringLiteral("light_meter_viewport");
const QString TextureScreenDensityObjectName = QStringLiteral("TextureScreenDensityWidget");

// The name an asset shows in the thumbnails pop-up: its runtime's, else its file's.
QString assetDisplayName(const as::AssetManager &manager, const Korvane::KGUID &guid)
{
    // The registered runtime wins. Only when there is none is the asset asked for its own runtime.
    as::Runtime runtime = manager.runtime(guid);
    if (runtime.isNull())
        runtime = manager.asset(guid).findSRuntime();
    if (!runtime.isNull())
        return runtime.getName();
    // Falls back to the file's base name, which QFileInfo cuts at the first dot:
    // "levels/rock.mesh.bin" gives "rock".
    return QFileInfo(QString::fromUtf8(Korvane::FileSystem::getVirtualPath(guid).get())).baseName();
}

// Callers pass the result straight to the overlays, so an unknown name trips the assert here
// rather than failing later inside the overlays.
ViewportWindowScene *sceneNamed(const ViewportManager &viewports, const QString &name)
{
    ViewportWindowScene *scene = viewports.getScene(name);
    KORVANE_ASSERT(scene);
    return scene;
}

// A pop-up lives from the start of its work to its end: it shows at once and goes when
// `sender` emits `end`.
template <typename Sender, typename Signal>
void endPopupOn(WatcherPopupWidget *popup, Sender *sender, Signal end)
{
    // The popup is the connection's context, so the connection dies with the popup. Hiding happens
    // at once, while deletion waits for the event loop, so the popup still exists, hidden, for a
    // while after its work ends.
    QObject::connect(sender, end, popup, [popup] {
        popup->hidePopup();
        popup->deleteLater();
    });
}

// The pop-up of that class on the viewport that still counts: one hidden because its work
// ended is only waiting for its deletion.
template <typename Popup>
Popup *livePopup(const ViewportsOverlays &overlays, ViewportWindowScene *scene)
{
    Popup *popup = overlays.findWidget<Popup>(scene);
    // A popup found but hidden is treated as absent, so a new one is made instead of reusing one
    // that is about to be deleted.
    return popup && !popup->isHidden() ? popup : nullptr;
}

// A viewport that opens while the work runs gets its pop-up too. The connection goes with
// `watcher`.
void placeOnAddedViewports(ViewportsOverlays *overlays, QObject *watcher, std::function<bool()> running,
                           WidgetFactory factory)
{
    QObject::connect(overlays, &ViewportsOverlays::viewportAdded, watcher,
                     [overlays, running = std::move(running), factory = std::move(factory)](ViewportWindowScene *scene) {
                         // The running test is made when the viewport is added, not when the
                         // connection is made.
                         if (running())
                             overlays->overlayOnViewport(scene, factory(scene), ViewportsOverlays::BottomRight);
                     });
}

// Runs `handler` for the render debug mode of every viewport, now, on each change of it, and
// for viewports added later. Returns the connection that follows the added viewports.
QMetaObject::Connection followRenderDebugModes(ViewportsOverlays *overlays, QObject *context, const ModeHandler &handler)
{
    // Reports the scene's current mode at once, then every later change. Each per-scene connection
    // has overlays as its context and is not part of the returned connection.
    const auto follow = [overlays, handler](ViewportWindowScene *scene) {
        handler(scene, scene->getRenderDebugMode());
        QObject::connect(scene, &ViewportWindowScene::renderDebugModeChanged, overlays,
                         [scene, handler](int mode) { handler(scene, mode); });
    };
    // Viewports that already exist are handled now. Those added later are handled through the
    // connection below.
    for (ViewportWindowScene *scene : overlays->getViewports())
        follow(scene);
    // Disconnecting this connection only stops coverage of new viewports; scenes already followed
    // keep calling the handler.
    return QObject::connect(overlays, &ViewportsOverlays::viewportAdded, context, follow);
}

// Every light-meter slider shows one value: moving one moves the others.
void tieLightMeterWidgets(LightMeterMaxIntensityWidget *a, LightMeterMaxIntensityWidget *b)
{
    // Each new widget is tied to every existing one, so with three light-meter viewports every
    // pair is linked both ways.
    QObject::connect(a, &LightMeterMaxIntensityWidget::valueChanged, b, &LightMeterMaxIntensityWidget::setValue);
    QObject::connect(b, &LightMeterMaxIntensityWidget::valueChanged, a, &LightMeterMaxIntensityWidget::setValue);
}

void addLightMeterWidget(ViewportsOverlays *overlays, ViewportWindowScene *scene)
{
    ViewportManager *viewports = depr::gui.viewports;
    // The widget is created with the scene as its last argument, and the findChild search below
    // relies on finding these widgets under their scenes.
    auto *widget = new LightMeterMaxIntensityWidget(viewports, viewports->getLightMeter(), scene);
    widget->setObjectName(LightMeterObjectName);
    // The scene supplies both the slider's range and its starting value before any connection
    // exists, so setting them emits nothing to the scene.
    const auto [minimum, maximum] = scene->getLightMeterMaxIntensityRange();
    widget->setRange(minimum, maximum);
    widget->setValue(scene->getLightMeterMaxIntensity());
    // Slider and scene are linked both ways: dragging changes the scene's intensity, and a change
    // made elsewhere moves the slider.
    QObject::connect(widget, &LightMeterMaxIntensityWidget::valueChanged, scene,
                     &ViewportWindowScene::setLightMeterMaxIntensity);
    QObject::connect(scene, &ViewportWindowScene::lightMeterMaxIntensityChanged, widget,
                     &LightMeterMaxIntensityWidget::setValue);
    // Leaving the light-meter mode removes the widget. The connection's context is the widget, so
    // it goes with it.
    QObject::connect(scene, &ViewportWindowScene::renderDebugModeChanged, widget, [widget](int mode) {
        if (mode != RENDER_DEBUG_LIGHT_METER)
            widget->deleteLater();
    });
    // The widget's own scene is among the viewports, and its search finds the new widget itself,
    // which the check below skips.
    for (ViewportWindowScene *other_scene : overlays->getViewports()) {
        auto *other = other_scene->findChild<LightMeterMaxIntensityWidget *>(LightMeterObjectName);
        if (other && other != widget)
            tieLightMeterWidgets(widget, other);
    }
    widget->show();
    overlays->overlayOnViewport(scene, widget, ViewportsOverlays::TopRight);
}

void addTextureScreenDensityWidget(ViewportsOverlays *overlays, ViewportWindowScene *scene, int mode)
{
    // Only the two density modes get a widget; every other mode leaves the viewport bare.
    if (mode != RENDER_DEBUG_TEXTURE_SCREEN_DENSITY && mode != RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS)
        return;
    // The widget is told which of the two density modes it shows.
    auto *widget = new TextureScreenDensityWidget(mode, scene);
    widget->setObjectName(TextureScreenDensityObjectName);
    // Any change removes it; a change to the other density mode brings a new one, made during
    // the same emission and therefore spared by it.
    QObject::connect(scene, &ViewportWindowScene::renderDebugModeChanged, widget, &QObject::deleteLater);
    widget->show();
    overlays->overlayOnViewport(scene, widget, ViewportsOverlays::TopRight);
}

} // namespace

void Presenter::init_gui_viewports()
{
    // Must run exactly once, before any other viewport setup, and only after every service it
    // hands to the manager exists.
    KORVANE_ASSERT(!depr::gui.viewports);
    KORVANE_ASSERT(depr::g.shortcut_manager);
    KORVANE_ASSERT(user_project_settings_);
    KORVANE_ASSERT(depr::g.settings);
    KORVANE_ASSERT(depr::gui.main_window);
    KORVANE_ASSERT(depr::gui.window_manager);
    KORVANE_ASSERT(depr::g.node_controls);
    KORVANE_ASSERT(editor_logic_);
    KORVANE_ASSERT(depr::g.world_controls);
    KORVANE_ASSERT(mat_presenter_);
    KORVANE_ASSERT(world_presenter_);
    KORVANE_ASSERT(tracker_);
    KORVANE_ASSERT(as_manager_);

    // The manager takes the settings adapter.
    ViewportManager *viewports = createViewportManager(
        new ViewportSettingsImpl(*user_project_settings_, editor_settings_, *as_manager_, *depr::g.world_controls),
        depr::g.shortcut_manager, depr::gui.main_window, depr::g.node_controls, editor_logic_.get(),
        node_icon_provider_.get(), this);
    // Published globally; the overlay setup and the light-meter widgets read the manager from
    // here.
    depr::gui.viewports = viewports;

    EditorLogic *logic = editor_logic_.get();
    // Editor-logic events are forwarded to the manager; a rename and an update both lead to
    // nodeUpdated.
    connect(logic, &EditorLogic::onPostUpdate, viewports, &ViewportManager::postUpdate);
    connect(logic, &EditorLogic::onClear, viewports, &ViewportManager::editorClear);
    connect(logic, &EditorLogic::onNodeAdded, viewports, &ViewportManager::nodeAdded);
    connect(logic, &EditorLogic::onNodeRemoved, viewports, &ViewportManager::nodeRemoved);
    connect(logic, &EditorLogic::onNodeRenamed, viewports, &ViewportManager::nodeUpdated);
    connect(logic, &EditorLogic::onNodeUpdated, viewports, &ViewportManager::nodeUpdated);
    connect(logic, &EditorLogic::onWorldInit, viewports, &ViewportManager::worldInit);
    connect(logic, &EditorLogic::onWorldShutdown, viewports, &ViewportManager::worldShutdown);

    NodeControls *node_controls = depr::g.node_controls;
    // The viewport last under the cursor becomes the current viewport of both the node controls
    // and the Tracker.
    connect(viewports, &ViewportManager::lastHoveredChanged, node_controls,
            [node_controls, viewports] { node_controls->setCurrentViewport(viewports->lastHovered()); });
    Tracker *tracker = tracker_;
    connect(viewports, &ViewportManager::lastHoveredChanged, tracker,
            [tracker, viewports] { tracker->setViewport(viewports->lastHovered()); });
    // No rectangle selection while a track manipulator is held.
    connect(tracker, &Tracker::manipulatorPressed, viewports, [viewports] { viewports->enableRectangle(false); });
    connect(tracker, &Tracker::manipulatorReleased, viewports, [viewports] { viewports->enableRectangle(true); });
    // No viewport keeps the keyboard while the Tracker has the focus. The subscription lives as
    // long as the Tracker, which the shutdown deletes after the viewport manager.
    tracker->getEventFocusIn().connect(Korvane::MakeCallback([viewports = QPointer<ViewportManager>(viewports)] {
        if (viewports)
            viewports->setInputActive(nullptr);
    }));
    connect(viewports, &ViewportManager::toggleSkinnedMeshWorldVisualizer, this, [] {
        // If the shortcuts object is not set yet, the request is silently dropped.
        if (EditorShortcuts *shortcuts = depr::g.editor_shortcuts)
            shortcuts->toggleHelpersGizmo({EditorShortcuts::HELPER_SKINNED_MESH_WORLD_VISUALIZER});
    });
    // A direct connection makes both presenters sync their selection before the emitting call
    // returns, whatever thread it runs on.
    connect(
        viewports, &ViewportManager::viewportSelectionActivated, viewports,
        [this] {
            mat_presenter_->syncViewSelection();
            world_presenter_->syncViewSelection();
        },
        Qt::DirectConnection);
    connect(viewports, &ViewportManager::fillNodeCreationMenu, this,
            [this](QMenu *menu) { creators_->createMenu(menu, false); });

    // The manager is initialised only after every connection exists, so any signal it emits during
    // init already reaches these handlers.
    viewports->init();
}

void Presenter::init_gui_viewports_overlays()
{
    KORVANE_ASSERT(!viewports_overlays_);
    KORVANE_ASSERT(depr::gui.viewports);

    viewports_overlays_ = std::make_unique<ViewportsOverlays>(this);
    ViewportsOverlays *overlays = viewports_overlays_.get();
    ViewportManager *viewports = depr::gui.viewports;
    // Scenes that exist now are registered at once; the two connections below keep the registry in
    // step afterwards.
    for (ViewportWindowScene *scene : viewports->getScenes(false))
        overlays->addViewport(scene);
    connect(viewports, &ViewportManager::viewportCreated, overlays,
            [overlays, viewports](const QString &name) { overlays->addViewport(sceneNamed(*viewports, name)); });
    // The scene is looked up while it still exists, just before its destruction.
    connect(viewports, &ViewportManager::viewportAboutToBeDestroyed, overlays,
            [overlays, viewports](const QString &name) { overlays->removeViewport(sceneNamed(*viewports, name)); });
}

void Presenter::init_gui_precompile_all_shaders_watcher()
{
    KORVANE_ASSERT(!precompile_all_shaders_watcher_);
    KORVANE_ASSERT(editor_logic_);
    KORVANE_ASSERT(viewports_overlays_);

    precompile_all_shaders_watcher_ = std::make_unique<PrecompileAllShadersWatcher>(&editor_settings_, this);
    PrecompileAllShadersWatcher *watcher = precompile_all_shaders_watcher_.get();
    EditorLogic *logic = editor_logic_.get();
    // The watcher re-applies its setting on init and on every editor update.
    connect(logic, &EditorLogic::onInit, watcher, &PrecompileAllShadersWatcher::applySetting);
    connect(logic, &EditorLogic::onUpdate, watcher, &PrecompileAllShadersWatcher::applySetting);
    // The active flag follows the begin and end of material shader compilation; added viewports
    // test it through placeOnAddedViewports below.
    connect(logic, &EditorLogic::onMaterialCompileShadersBegin, watcher, [watcher] { watcher->setActive(true); });
    connect(logic, &EditorLogic::onMaterialCompileShadersEnd, watcher, [watcher] { watcher->setActive(false); });

    const WidgetFactory factory = [watcher, logic](QWidget *viewport) -> QWidget * {
        auto *popup = new PrecompileAllShadersPopupWidget(viewport);
        endPopupOn(popup, watcher, &PrecompileAllShadersWatcher::finished);
        // Progress comes straight from editor logic. With the popup as context, the connection
        // ends when the popup is deleted.
        connect(logic, &EditorLogic::onMaterialCompileShaders, popup, &PrecompileAllShadersPopupWidget::setProgress);
        popup->showPopup();
        return popup;
    };
    ViewportsOverlays *overlays = viewports_overlays_.get();
    // On start, every existing viewport gets a popup in its bottom-right corner.
    connect(watcher, &PrecompileAllShadersWatcher::started, overlays,
            [overlays, factory] { overlays->overlayOnViewports(factory, ViewportsOverlays::BottomRight); });
    placeOnAddedViewports(overlays, watcher, [watcher] { return watcher->isActive(); }, factory);
}

void Presenter::init_gui_shaders_compilation_watcher()
{
    KORVANE_ASSERT(!shaders_compilation_watcher_);
    KORVANE_ASSERT(viewports_overlays_);

    shaders_compilation_watcher_ = std::make_unique<ShadersCompilationWatcher>();
    ShadersCompilationWatcher *watcher = shaders_compilation_watcher_.get();
    connect(editor_logic_.get(), &EditorLogic::onInit, watcher, &ShadersCompilationWatcher::check);
    connect(editor_logic_.get(), &EditorLogic::onUpdate, watcher, &ShadersCompilationWatcher::check);

    // The compilation pop-ups yield to the precompile pop-up while all shaders are precompiled.
    PrecompileAllShadersWatcher *precompile = precompile_all_shaders_watcher_.get();
    // With no precompile watcher, precompiling is always false and the compilation pop-ups never
    // yield.
    const auto precompiling = [precompile] { return precompile && precompile->isActive(); };
    // Each popup ends either when compilation finishes or when precompiling starts; the second is
    // how they yield to the precompile popup.
    const WidgetFactory factory = [watcher, precompile](QWidget *viewport) -> QWidget * {
        auto *popup = new ShadersCompilationPopupWidget(viewport);
        endPopupOn(popup, watcher, &ShadersCompilationWatcher::finished);
        if (precompile)
            endPopupOn(popup, precompile, &PrecompileAllShadersWatcher::started);
        popup->showPopup();
        return popup;
    };
    ViewportsOverlays *overlays = viewports_overlays_.get();
    // Viewports that already show a live compilation popup are skipped, so a repeated start, or
    // the end of precompiling, does not stack a second popup.
    const auto place_where_missing = [overlays, factory] {
        for (ViewportWindowScene *scene : overlays->getViewports()) {
            if (!livePopup<ShadersCompilationPopupWidget>(*overlays, scene))
                overlays->overlayOnViewport(scene, factory(scene), ViewportsOverlays::BottomRight);
        }
    };
    connect(watcher, &ShadersCompilationWatcher::started, overlays, [precompiling, place_where_missing] {
        if (!precompiling())
            place_where_missing();
    });
    // Precompiling ended before the compilation did: the compilation pop-ups come back.
    if (precompile) {
        // The watcher is the context, so this connection goes away with the compilation watcher.
        connect(precompile, &PrecompileAllShadersWatcher::finished, watcher, [watcher, place_where_missing] {
            if (watcher->isActive())
                place_where_missing();
        });
    }
    // A new viewport gets a compilation popup only while compilation runs and precompiling does
    // not.
    placeOnAddedViewports(
        overlays, watcher, [watcher, precompiling] { return watcher->isActive() && !precompiling(); }, factory);
}

void Presenter::init_gui_thumbnails_generation_watcher()
{
    KORVANE_ASSERT(!thumbnails_gen_watcher_);
    KORVANE_ASSERT(viewports_overlays_);

    const as::AssetManager *manager = as_manager_;
    // The watcher gets a function from asset GUID to display name; it captures the manager
    // pointer, which must outlive the watcher.
    thumbnails_gen_watcher_ = std::make_unique<ThumbnailsGenerationWatcher>(
        [manager](const Korvane::KGUID &guid) { return assetDisplayName(*manager, guid); }, depr::g.thumbnails);
    ThumbnailsGenerationWatcher *watcher = thumbnails_gen_watcher_.get();

    // Returns the concrete popup type so the start handler can call setAssetName. It converts to a
    // WidgetFactory when handed to placeOnAddedViewports.
    const auto make_popup = [watcher](QWidget *viewport) {
        auto *popup = new ThumbnailsGenerationPopupWidget(viewport);
        endPopupOn(popup, watcher, &ThumbnailsGenerationWatcher::finished);
        popup->showPopup();
        return popup;
    };
    ViewportsOverlays *overlays = viewports_overlays_.get();
    // One pop-up per viewport for the whole run; each asset only changes its name.
    connect(watcher, &ThumbnailsGenerationWatcher::generationStarted, overlays,
            [overlays, make_popup](const QString &name) {
                // With two viewports, the first asset creates two popups; each following asset
                // finds them live and only renames them.
                for (ViewportWindowScene *scene : overlays->getViewports()) {
                    ThumbnailsGenerationPopupWidget *popup = livePopup<ThumbnailsGenerationPopupWidget>(*overlays, scene);
                    if (!popup) {
                        popup = make_popup(scene);
                        overlays->overlayOnViewport(scene, popup, ViewportsOverlays::BottomRight);
                    }
                    popup->setAssetName(name);
                }
            });
    // A viewport opened mid-run gets a popup with no asset name until the next generationStarted.
    placeOnAddedViewports(overlays, watcher, [watcher] { return watcher->isActive(); }, make_popup);
}

void Presenter::init_gui_light_baking_watcher()
{
    KORVANE_ASSERT(!light_baking_watcher_);
    KORVANE_ASSERT(editor_logic_);
    KORVANE_ASSERT(viewports_overlays_);

    light_baking_watcher_ = std::make_unique<LightBakingTool::Watcher>(this);
    LightBakingTool::Watcher *watcher = light_baking_watcher_.get();
    // The watcher is driven from every editor update.
    connect(editor_logic_.get(), &EditorLogic::onUpdate, watcher, &LightBakingTool::Watcher::doUpdate);

    const WidgetFactory factory = [watcher](QWidget *viewport) -> QWidget * {
        // The baking widget is asserted when a popup is built, that is when baking starts, not
        // when this setup runs.
        LightBakingWidget *light_baking = depr::gui.light_baking;
        KORVANE_ASSERT(light_baking);
        auto *progress = new LightBakingTool::ProgressWidget(viewport);
        connect(watcher, &LightBakingTool::Watcher::onProgressChanged, progress,
                &LightBakingTool::ProgressWidget::updateProgress);
        // The popup's stop button toggles baking through the baking widget.
        connect(progress, &LightBakingTool::ProgressWidget::onStopPressed, light_baking,
                &LightBakingWidget::toggleBaking);
        // Each progress popup deletes itself when baking stops. It is shown with show rather than
        // showPopup and has no hide step.
        connect(watcher, &LightBakingTool::Watcher::onStatusChanged, progress, [progress](bool baking) {
            if (!baking)
                progress->deleteLater();
        });
        progress->show();
        return progress;
    };
    ViewportsOverlays *overlays = viewports_overlays_.get();
    // Only a change to baking adds popups; a change to not baking is handled by each popup on its
    // own.
    connect(watcher, &LightBakingTool::Watcher::onStatusChanged, overlays, [overlays, factory](bool baking) {
        if (baking)
            overlays->overlayOnViewports(factory, ViewportsOverlays::BottomRight);
    });
    // New viewports get a progress popup only while the watcher reports baking.
    placeOnAddedViewports(overlays, watcher, [watcher] { return watcher->isBaking(); }, factory);
}

void Presenter::init_gui_light_meter_overlay()
{
    KORVANE_ASSERT(viewports_overlays_);

    ViewportsOverlays *overlays = viewports_overlays_.get();
    // Kept so the coverage of added viewports can be disconnected later; per-scene connections are
    // not part of it.
    light_meter_connection_ = followRenderDebugModes(overlays, this, [overlays](ViewportWindowScene *scene, int mode) {
        if (mode == RENDER_DEBUG_LIGHT_METER)
            addLightMeterWidget(overlays, scene);
    });
}

void Presenter::init_gui_texture_screen_density_overlay()
{
    ViewportsOverlays *overlays = viewports_overlays_.get();
    // The returned connection is not kept. With this presenter as context, it lasts as long as the
    // presenter.
    followRenderDebugModes(overlays, this, [overlays](ViewportWindowScene *scene, int mode) {
        addTextureScreenDensityWidget(overlays, scene, mode);
    });
}

} // namespace KorvaneEditor

/*
 * Runs the startup steps that bring up settings, the asset manager, the property notifier and the
 * material graph managers, then indexes the project. init_settings_and_assets is the entry point,
 * and the order is fixed: settings, asset manager object, property notifier, material graph
 * wiring, then init_asset_manager. The graph managers are connected to asset signals before the
 * asset manager's init runs. Indexing runs while a nested QEventLoop spins and the splash screen
 * shows progress. A false result means indexing failed. C# assets that failed during indexing are
 * collected into the caller's vector for a later step.
 */
#include <presenter/Presenter.h>

#include <presenter/ApplicationState.h>
#include <presenter/PhaseClock.h>
#include <presenter/Splash.h>
#include <splash/SplashWidget.h>

#include <apps_utils/EditorSystemsInitializer.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/FileInfo.h>
#include <editor_core/assets/ImageCompressor.h>
#include <editor_core/assets/ImportSystem.h>
#include <editor_core/assets/ProgressFormatter.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/engine/LoopState.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/material_editor/UIMatGraphManager.h>
#include <editor_core/material_graph/MatGraphManager.h>
#include <editor_core/properties/PropertyNotifier.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/UserProjectSettings.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneTime.h>

#include <QEventLoop>
#include <QGuiApplication>

namespace KorvaneEditor {

namespace {

// These numbers are compared directly with as::Asset::getType results.
constexpr int ASSET_TYPE_MATERIAL = 4;
constexpr int ASSET_TYPE_MATERIAL_GRAPH = 26;
constexpr int ASSET_TYPE_MATERIAL_SUBGRAPH = 27;

// What a graph manager hears about a graph and a subgraph of one asset event.
using GraphCall = void (MaterialGraph::MatGraphManager::*)(const Korvane::KGUID &);
using UiGraphCall = void (MaterialEditor::UIMatGraphManager::*)(const Korvane::KGUID &);

// Passes an asset event on to the graph managers when the asset is a graph or a subgraph, with
// the GUID of the graph's runtime.
void forwardGraphEvent(as::AssetManager *manager, const Korvane::KGUID &guid, GraphCall graph, GraphCall subgraph,
                       UiGraphCall ui)
{
    // Null assets and all other types are dropped. The UI manager call is skipped when `ui` is
    // null. For a subgraph change, MatGraphManager::subgraphChanged(runtime) runs and then
    // UIMatGraphManager::graphChanged(runtime); the UI manager has one call for both kinds.
    const as::Asset asset = manager->asset(guid);
    const int type = asset.getType();
    if (asset.isNull() || (type != ASSET_TYPE_MATERIAL_GRAPH && type != ASSET_TYPE_MATERIAL_SUBGRAPH))
        return;
    const Korvane::KGUID runtime = asset.findSRuntime().getGUID();
    (MaterialGraph::MatGraphManager::get()->*(type == ASSET_TYPE_MATERIAL_GRAPH ? graph : subgraph))(runtime);
    if (ui)
        (MaterialEditor::UIMatGraphManager::get()->*ui)(runtime);
}

} // namespace

// The vector is filled during indexing through the connection made in init_asset_manager. The
// result is that of init_asset_manager.
bool Presenter::init_settings_and_assets(Korvane::Vector<Korvane::KGUID> &failed_csharp_assets)
{
    apps_utils::initializeSettings(editor_settings_, engine_->getDataPath());
    // The global points at the member, so it stays valid only while the Presenter lives.
    depr::g.settings = &editor_settings_;
    apps_utils::removeUserCacheDir(editor_settings_);

    engine_file_system_ = std::make_unique<engine::EngineFileSystem>();
    as_manager_ = as::createAssetManager(engine_file_system_.get(), this);
    depr::g.asset_manager = as_manager_;
    user_project_settings_ = std::make_unique<UserProjectSettings>();
    user_project_settings_->init(editor_settings_);

    // GPU compression defaults to on and background update to off when the settings hold no value.
    ImageCompressor::setGlobalGPUCompression(editor_settings_.assets().gpuCompression.getBool(true));
    if (editor_settings_.editor().backgroundUpdate.getBool(false))
        engine::LoopState::claimUpdateInBackground();

    // Only materials and material graphs are reported, and by their W runtime's GUID. With
    // editor_logic_ as context, the connection ends with that object.
    connect(as_manager_, &as::AssetManager::moved, editor_logic_.get(), [this](const Korvane::KGUID &guid) {
        const as::Asset asset = as_manager_->asset(guid);
        if (!asset.isNull() && (asset.getType() == ASSET_TYPE_MATERIAL || asset.getType() == ASSET_TYPE_MATERIAL_GRAPH))
            editor_logic_->onMaterialMoved(asset.findWRuntime().getGUID());
    });

    init_property_notifier();
    // Each splash message is set before the step it names, so it stays visible while that step
    // runs.
    setSplashMessage(tr("Initializing material graphs..."), QString());
    init_material_editor();
    setSplashMessage(tr("Initializing assets..."), QString());
    return init_asset_manager(failed_csharp_assets);
}

void Presenter::init_property_notifier()
{
    prop_notifier_ = std::make_unique<prop::PropertyNotifier>(app_);
    EditorLogic *logic = editor_logic_.get();
    prop::PropertyNotifier *notifier = prop_notifier_.get();
    // The six property signals of EditorLogic are forwarded one to one to the notifier's matching
    // slots.
    connect(logic, &EditorLogic::onPropertyAdded, notifier, &prop::PropertyNotifier::propertyAdded);
    connect(logic, &EditorLogic::onPropertyRemoved, notifier, &prop::PropertyNotifier::propertyRemoved);
    connect(logic, &EditorLogic::onPropertyMoved, notifier, &prop::PropertyNotifier::propertyMoved);
    connect(logic, &EditorLogic::onPropertyChanged, notifier, &prop::PropertyNotifier::propertyChanged);
    connect(logic, &EditorLogic::onPropertyReplaced, notifier, &prop::PropertyNotifier::propertyReplaced);
    connect(logic, &EditorLogic::onPropertyReparented, notifier, &prop::PropertyNotifier::propertyReparented);
    depr::g.property_notifier = notifier;
}

void Presenter::init_material_editor()
{
    using MaterialGraph::MatGraphManager;
    using MaterialEditor::UIMatGraphManager;

    Korvane::Log::message("\n---- KorvaneEditor Material Editor ----\n");
    const uint64_t start = Korvane::Time::get();
    KORVANE_ASSERT(as_manager_);
    // The asset manager must already exist, as the assert requires. The graph manager is
    // initialized before its asset-signal connections are made.
    MatGraphManager::get()->init();
    UIMatGraphManager::get();

    as::AssetManager *manager = as_manager_;
    // Additions reach only the graph manager. Removal, change and move also reach the UI manager.
    connect(manager, &as::AssetManager::added, this, [manager](const Korvane::KGUID &guid) {
        forwardGraphEvent(manager, guid, &MatGraphManager::graphAdded, &MatGraphManager::subgraphAdded, nullptr);
    });
    connect(manager, &as::AssetManager::aboutToBeRemoved, this, [manager](const Korvane::KGUID &guid) {
        forwardGraphEvent(manager, guid, &MatGraphManager::graphRemoved, &MatGraphManager::subgraphRemoved,
                          &UIMatGraphManager::graphRemoved);
    });
    connect(manager, &as::AssetManager::changed, this, [manager](const Korvane::KGUID &guid) {
        forwardGraphEvent(manager, guid, &MatGraphManager::graphChanged, &MatGraphManager::subgraphChanged,
                          &UIMatGraphManager::graphChanged);
    });
    connect(manager, &as::AssetManager::moved, this, [manager](const Korvane::KGUID &guid) {
        forwardGraphEvent(manager, guid, &MatGraphManager::graphMoved, &MatGraphManager::subgraphMoved,
                          &UIMatGraphManager::graphMoved);
    });
    Korvane::Log::message("KorvaneEditor Material Editor initialization: %dms\n\n", elapsedMs(start));
}

// Blocks in a nested event loop until the asset manager reports initialized or initFailed. It
// returns false only in the second case.
bool Presenter::init_asset_manager(Korvane::Vector<Korvane::KGUID> &failed_csharp_assets)
{
    Korvane::Log::message("\n---- KorvaneEditor Asset Manager ----\n");
    const uint64_t start = Korvane::Time::get();
    Korvane::String error;
    if (!apps_utils::initializeMigration(Korvane::Engine::getVersion(), error)) {
        Korvane::Log::fatal("%s\n", error.get());
        return true;
    }
    KORVANE_ASSERT(as_manager_ && prop_notifier_ && MaterialGraph::MatGraphManager::get());

    as::ProgressFormatter formatter;
    // The lambdas capture `formatter`, a local, by reference. That is why all of these connections
    // are collected here and dropped before the function returns.
    const QMetaObject::Connection progress_connections[] = {
        connect(as_manager_, &as::AssetManager::progress, g_splash,
                [&formatter](int value) {
                    formatter.setProgress(value);
                    setSplashAssetProgress(formatter);
                }),
        connect(as_manager_, &as::AssetManager::pipelineStarted, g_splash,
                [&formatter](as::ActionType type, const QString &text) {
                    formatter.enqueue(type, text);
                    setSplashAssetProgress(formatter);
                }),
        connect(as_manager_, &as::AssetManager::pipelineEnded, g_splash,
                [&formatter](as::ActionType type, const QString &text) {
                    formatter.dequeue(type, text);
                    setSplashAssetProgress(formatter);
                }),
        apps_utils::collectFailedCSharpAssets(as_manager_, g_splash, failed_csharp_assets),
    };

    QEventLoop indexed;
    // Queued, so the quit is posted to the loop rather than run at once. If `initialized` came
    // during init, before exec, a direct quit would have nothing to stop and exec would block
    // forever.
    connect(as_manager_, &as::AssetManager::initialized, &indexed, &QEventLoop::quit, Qt::QueuedConnection);
    bool index_failed = false;
    connect(as_manager_, &as::AssetManager::initFailed, &indexed, [&indexed, &index_failed] {
        index_failed = true;
        indexed.quit();
    }, Qt::QueuedConnection);

    tbb::Queue *shared_queue = tbb::Queue::instance();
    // The import system is told whether the engine loop is stopped through this lambda.
    import_system_ = apps_utils::createImportSystem(shared_queue, [this] { return is_engine_loop_stopped(); });
    apps_utils::pauseEngineLoopWhileImporting(import_system_.get(), this);

    as_manager_->init(QString::fromUtf8(engine_->getDataPath()), import_system_.get(), shared_queue,
                      engine_file_system_.get(), &editor_settings_.assets());
    // The watcher is switched on before waiting, so file changes during indexing are seen.
    as_manager_->activateFileSystemWatcher();
    indexed.exec();
    for (const QMetaObject::Connection &connection : progress_connections)
        disconnect(connection);
    if (index_failed) {
        Korvane::Log::error("KorvaneEditor: the project could not be indexed, the editor closes\n");
        return false;
    }

    // The watcher runs only while the application is active. After indexing it is switched off if
    // focus is already elsewhere. After that it follows state changes: Active turns it on,
    // Inactive turns it off, and other states leave it as it is.
    if (currentApplicationState() != Qt::ApplicationActive)
        as_manager_->deactivateFileSystemWatcher();
    as::AssetManager *manager = as_manager_;
    connect(qobject_cast<QGuiApplication *>(app_), &QGuiApplication::applicationStateChanged, manager,
            [manager](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    manager->activateFileSystemWatcher();
                else if (state == Qt::ApplicationInactive)
                    manager->deactivateFileSystemWatcher();
            });
    // Runs once indexing is complete.
    as::importMissingMaterials(as_manager_);

    uint64_t total_size = 0;
    // The size logged is the sum of FileInfo::size over every file the manager enumerates. The
    // time difference is divided by 1,000,000 to give String::time seconds.
    as_manager_->enumFiles([&total_size](const as::FileInfo &info) { total_size += info.size(); });
    Korvane::Log::message("KorvaneEditor Asset Manager initialization: Assets %llu (Time: %s, Size: %s)\n\n",
                          static_cast<unsigned long long>(as_manager_->getNumAssets()),
                          Korvane::String::time(double(Korvane::Time::get() - start) / 1000000.0).get(),
                          Korvane::String::memory(total_size).get());
    return true;
}

} // namespace KorvaneEditor

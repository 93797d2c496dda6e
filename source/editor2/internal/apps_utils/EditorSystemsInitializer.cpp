/*
 * Brings the editor's services up on a running engine in a fixed order, and the destructor takes
 * them down again roughly in reverse. The order is settings storage, cache removal, texture
 * compression, migration, material graphs, asset manager with its import system, then the C#
 * manager and dependencies presenter. Each later step runs only when the earlier one succeeded,
 * and the result code records where the start stopped. The free helpers below do the single steps.
 */
#include <apps_utils/EditorSystemsInitializer.h>

#include <apps_utils/DependenciesPresenterSettings.h>
#include <apps_utils/InterruptingImportSystem.h>
#include <apps_utils/PrefixedUserSettings.h>
#include <apps_utils/StartupBanner.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/assets/ImageCompressor.h>
#include <editor_core/assets/ImportSystem.h>
#include <editor_core/assets/SyncScheduler.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/engine/LoopState.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/material_graph/MatGraphManager.h>
#include <editor_core/migration/Migration.h>
#include <editor_core/migration/MigrationUtils.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneQt.h>

#include <QDir>
#include <QEventLoop>
#include <QStringList>

namespace apps_utils {

using Korvane::Dir;

namespace {

// Key prefix under which the migration's values sit among the project's user settings.
constexpr const char *MIGRATION_PREFIX = "KorvaneEditor/Migration/";

// The asset types whose files the migration may upgrade, in the order their extensions go in.
constexpr as::AssetType MIGRATED_ASSET_TYPES[] = {
    as::NODE, as::MESH, as::MESH_ANIMATION, as::MATERIAL, as::PROPERTY, as::SCRIPT,
    as::NODE_LAYER, as::TRACK, as::PATH, as::RENDER_SETTINGS, as::SOUND_SETTINGS, as::PHYSICS_SETTINGS,
    as::LANDSCAPE_LAYER_MAP, as::WORLD, as::GUI, as::CSHARP_COMPONENT_PRESET, as::MATERIAL_GRAPH,
    as::MATERIAL_SUBGRAPH,
};

// The migration's values among the user settings of the project.
class MigrationProjectSettings final : public migration::utils::SettingsInterface
{
public:
    // Each call opens a fresh PrefixedUserSettings under the prefix; the class itself holds no
    // state.
    void setBool(const char *name, bool value) override
    {
        PrefixedUserSettings(MIGRATION_PREFIX).setBool(name, value);
    }

    bool getBool(const char *name, bool default_value) const override
    {
        return PrefixedUserSettings(MIGRATION_PREFIX).getBool(name, default_value);
    }

    void setString(const char *name, const char *value) override
    {
        PrefixedUserSettings(MIGRATION_PREFIX).setString(name, value);
    }

    Korvane::String getString(const char *name, const char *default_value) const override
    {
        return PrefixedUserSettings(MIGRATION_PREFIX).getString(name, default_value);
    }
};

void appendAll(Korvane::Vector<Korvane::String> &list, const QStringList &texts)
{
    for (const QString &text : texts)
        list.append(Korvane::toKorvaneString(text));
}

Korvane::Vector<Korvane::String> singleEntry(Korvane::String entry)
{
    Korvane::Vector<Korvane::String> list;
    list.append(std::move(entry));
    return list;
}

// Every extension of the migrated asset types, then those of the configs folder, then the
// files the engine writes itself; an extension that two sources give is listed twice.
Korvane::Vector<Korvane::String> supportedExtensions()
{
    Korvane::Vector<Korvane::String> extensions;
    for (const as::AssetType type : MIGRATED_ASSET_TYPES)
        appendAll(extensions, as::getRegisteredExtensions(type));
    appendAll(extensions, as::getAllowedExtensionsForConfigsDirectory());
    for (const char *extension : {"texture", "proj", "sync"})
        extensions.append(Korvane::String(extension));
    return extensions;
}

} // namespace

EditorSystemsInitializer::EditorSystemsInitializer(const char *current_version, const char *data_path, int flags,
                                                   bool *interrupted, Korvane::Vector<Korvane::String> allowed_paths)
{
    // The settings come first: the cache folder and the compression switch are read from them.
    writeStartupBanner("######### Editor's Systems Initialization #########");
    settings_ = createEditorSettings(data_path);
    removeUserCacheDir(*settings_);
    // Compression is on only when the flag does not forbid it and the setting, true by default,
    // allows it; with FLAG_NO_GPU_COMPRESSION it is always off.
    ImageCompressor::setGlobalGPUCompression(!(flags & FLAG_NO_GPU_COMPRESSION)
                                             && settings_->assets().gpuCompression.getBool(true));

    Korvane::String error;
    // Without a working migration, no material graphs or asset systems are made, and the
    // destructor finds them null.
    if (initializeMigration(current_version, error)) {
        MaterialGraph::MatGraphManager::get()->init();
        Korvane::Vector<Korvane::KGUID> failed_csharp_assets;
        result_ = startAssets(data_path, flags, std::move(allowed_paths), failed_csharp_assets);
        // The components start only after a complete index; an interruption or a failed index
        // leaves them unmade.
        if (result_ == RESULT_READY)
            startComponents(failed_csharp_assets);
    } else {
        // Not a fatal Qt message: that would end the process, and the tool decides what a
        // project that cannot be migrated means for it.
        Korvane::Log::fatal("%s\n", error.get());
        result_ = RESULT_MIGRATION_FAILED;
    }
    if (interrupted)
        *interrupted = result_ == RESULT_INTERRUPTED;
}

EditorSystemsInitializer::~EditorSystemsInitializer()
{
    // Jobs still queued would otherwise reach the systems below after they are gone.
    tbb::Queue::instance()->shutdown();
    // The presenter holds a raw pointer to its settings, so it goes first.
    dependencies_presenter_.reset();
    dependencies_settings_.reset();
    // The C# manager was made over the asset manager, so it is shut down before it.
    if (cs_manager_) {
        cs_manager_->shutdown();
        cs_manager_.reset();
    }
    if (asset_manager_) {
        asset_manager_->shutdown();
        as::destroyAssetManager(asset_manager_);
        asset_manager_ = nullptr;
        // The global pointer set in startAssets must not outlive the manager.
        depr::g.asset_manager = nullptr;
    }
    // The guard in import_system_ points at the wrapped system, so the guard goes first; both go
    // before the file system and the context, which the asset manager was given.
    import_system_.reset();
    wrapped_import_system_.reset();
    file_system_.reset();
    context_.reset();
    // There is no instance when the migration failed before init().
    if (MaterialGraph::MatGraphManager::hasInstance()) {
        MaterialGraph::MatGraphManager::get()->shutdown();
        MaterialGraph::MatGraphManager::destroySingleton();
    }
    // The migration keeps its values in the settings storage, so it ends before the storage
    // closes.
    shutdownMigration();
    destroyEditorSettings(std::move(settings_));
}

bool EditorSystemsInitializer::isComponentManagerInitialized() const
{
    // True only when the manager was made and its init() succeeded.
    return cs_manager_ && cs_manager_->initialized();
}

int EditorSystemsInitializer::startAssets(const char *data_path, int flags,
                                          Korvane::Vector<Korvane::String> allowed_paths,
                                          Korvane::Vector<Korvane::KGUID> &failed_csharp_assets)
{
    // The context is the asset manager's parent and the receiver of the start-up connections, so
    // deleting it also cuts them.
    context_ = std::make_unique<QObject>();
    file_system_ = std::make_unique<engine::EngineFileSystem>();
    asset_manager_ = as::createAssetManager(file_system_.get(), context_.get());
    depr::g.asset_manager = asset_manager_;

    AssetProgressLog progress_log;
    // Their lambdas refer to locals of this call, so both are cut explicitly after the wait.
    const QMetaObject::Connection connections[] = {
        QObject::connect(asset_manager_, &as::AssetManager::progress, context_.get(),
                         [&progress_log](int value) { progress_log.report(value); }),
        collectFailedCSharpAssets(asset_manager_, context_.get(), failed_csharp_assets),
    };
    QEventLoop indexed;
    // Queued, so an initialized signal sent while init() still runs is delivered once exec() runs,
    // and the loop is not quit before it starts.
    QObject::connect(asset_manager_, &as::AssetManager::initialized, &indexed, &QEventLoop::quit,
                     Qt::QueuedConnection);
    bool index_failed = false;
    // A failed index also ends the wait; the flag tells the two endings apart afterwards.
    QObject::connect(asset_manager_, &as::AssetManager::initFailed, &indexed, [&indexed, &index_failed] {
        index_failed = true;
        indexed.quit();
    }, Qt::QueuedConnection);

    tbb::Queue *shared_queue = tbb::Queue::instance();
    // The import system works only while the engine's frame loop is stopped.
    import_system_ = createImportSystem(shared_queue, [] {
        return engine::LoopState::getState() == engine::LoopState::Stopped;
    });
    bool interrupted = false;
    // With the flag, the asset manager sees only the guard, and the real system lives on in
    // wrapped_import_system_ behind it.
    if (flags & FLAG_INTERRUPTING_IMPORT) {
        wrapped_import_system_ = std::move(import_system_);
        auto guard = std::make_unique<InterruptingImportSystem>(wrapped_import_system_.get(), data_path,
                                                                std::move(allowed_paths));
        // Not queued: an interruption during init() sets the flag at once, which the check before
        // exec() relies on.
        QObject::connect(guard.get(), &InterruptingImportSystem::interruped, &indexed, [&interrupted, &indexed] {
            interrupted = true;
            indexed.quit();
        });
        import_system_ = std::move(guard);
    }
    // Hooked to whichever system the asset manager will call, the guard when there is one.
    pauseEngineLoopWhileImporting(import_system_.get(), context_.get());

    asset_manager_->init(QString::fromUtf8(data_path), import_system_.get(), shared_queue, file_system_.get(),
                         &settings_->assets());
    asset_manager_->activateFileSystemWatcher();
    // An interruption inside init() came before the loop could be quit, and nothing would end it.
    if (!interrupted)
        indexed.exec();
    for (const QMetaObject::Connection &connection : connections)
        QObject::disconnect(connection);
    // An interruption wins over a failed index when both happened.
    if (interrupted)
        return RESULT_INTERRUPTED;
    if (index_failed)
        return RESULT_INDEX_FAILED;

    // Makes sure the final 100% line is written; report() ignores it when 100 was already logged.
    progress_log.report(100);
    qInfo("%s", "");
    // Runs only after a complete index.
    as::importMissingMaterials(asset_manager_);
    return RESULT_READY;
}

void EditorSystemsInitializer::startComponents(const Korvane::Vector<Korvane::KGUID> &failed_csharp_assets)
{
    cs_manager_ = std::make_unique<cs::Manager>(asset_manager_);
    // When init() fails, nothing is compiled, but the dependencies presenter is still made.
    if (cs_manager_->init()) {
        // Their validation failed while the manager did not exist yet; it compiles them now.
        for (const Korvane::KGUID &guid : failed_csharp_assets)
            cs_manager_->csharpAssetChanged(guid);
        // Flushes until the manager no longer answers Pending.
        while (cs_manager_->flush() == cs::Manager::Pending) {
        }
    }
    dependencies_settings_ = std::make_unique<DependenciesPresenterSettings>();
    dependencies_presenter_ = std::make_unique<as_deps::DependenciesPresenter>(asset_manager_,
                                                                              dependencies_settings_.get());
}

void AssetProgressLog::report(int value)
{
    // Reports of 10, 10, 5 and 20 write only 10 and 20; since last_ starts at 0, neither 0 nor a
    // negative value is ever written.
    if (value <= last_)
        return;
    last_ = value;
    qInfo("[Asset System Initialization] Progress is %d%%.", value);
}

std::unique_ptr<as::ImportSystem> createImportSystem(tbb::Queue *shared_queue, std::function<bool()> run_predicate)
{
    // One file operation after another: the import system takes the queue over.
    auto *own_queue = new tbb::Queue(std::make_unique<as::SyncScheduler>());
    return std::make_unique<as::ImportSystem>(shared_queue, own_queue, MaterialGraph::MatGraphManager::get(),
                                              std::move(run_predicate));
}

void pauseEngineLoopWhileImporting(as::ImportSystemInterface *import_system, QObject *context)
{
    // The connections go with `context`; a begin without its end leaves the loop stopped.
    QObject::connect(import_system, &as::ImportSystemInterface::begin, context, &engine::LoopState::stopUpdate);
    QObject::connect(import_system, &as::ImportSystemInterface::end, context, &engine::LoopState::releaseUpdate);
}

QMetaObject::Connection collectFailedCSharpAssets(as::AssetManager *asset_manager, QObject *context,
                                                  Korvane::Vector<Korvane::KGUID> &guids)
{
    // One append per failure, so a C# asset that fails twice is listed twice.
    return QObject::connect(asset_manager, &as::AssetManager::validateFailed, context, [&guids](const as::Asset &asset) {
        if (asset.getType() == as::CSHARP_COMPONENT)
            guids.append(asset.getGUID());
    });
}

void initializeSettings(EditorSettings &settings, const char *data_path)
{
    // A data folder "/p/data" gives the storage "/p/data/.editor2/settings".
    const Korvane::StringStack<256> storage = Korvane::String::joinPaths(data_path, ".editor2/settings");
    settings::initialize(settings.config(), storage.get());
}

std::unique_ptr<EditorSettings> createEditorSettings(const char *data_path)
{
    KORVANE_ASSERT(Dir::isDir(data_path));
    auto settings = std::make_unique<EditorSettings>();
    initializeSettings(*settings, data_path);
    return settings;
}

void shutdownSettings()
{
    // Closes the storage but keeps the EditorSettings object, unlike destroyEditorSettings.
    settings::shutdown();
}

void destroyEditorSettings(std::unique_ptr<EditorSettings> settings)
{
    KORVANE_ASSERT(settings);
    // The storage is closed before the settings object that opened it is deleted.
    settings::shutdown();
    settings.reset();
}

void removeUserCacheDir(EditorSettings &settings)
{
    const QString folder = QDir::cleanPath(settings.editor().getUserCacheDir());
    // The way down is looked at from the project folder when the cache lies in it, else from
    // the cache folder the user chose.
    const QString project = fs::getProjectPath();
    // Inside means the same folder or one below it, compared case-sensitively after both paths are
    // cleaned.
    const bool in_project
        = !project.isEmpty() && Korvane::isSameOrInside(folder, QDir::cleanPath(project), Qt::CaseSensitive);
    const QString top = in_project ? project : settings.editor().getEditorCacheDir();
    // When the check refuses the folder, nothing is removed.
    if (!Korvane::mayRemoveFixedFolder(top, folder, "Editor:"))
        return;
    // Scratch files only: what cannot be removed now is removed at the next start or exit.
    static_cast<void>(Dir::rmdir(folder.toUtf8().constData(), true));
}

bool initializeMigration(const char *current_version, Korvane::String &error)
{
    namespace utils = migration::utils;
    // The settings come first; the steps below store into them.
    if (!utils::initSettings(std::make_unique<MigrationProjectSettings>())) {
        error = "Can't init migration settings.";
        return false;
    }
    utils::setCurrentVersion(Korvane::String(current_version));
    utils::setAssetExtension(Korvane::toKorvaneString(as::META_EXTENSION));
    utils::setVersionedFilesExtensions(singleEntry(Korvane::toKorvaneString(as::META_EXTENSION)));
    utils::setSupportedExtensions(supportedExtensions());
    utils::setIgnoredDirs(singleEntry(Korvane::String(".runtimes/")));
    // The temporary folder is cleared only after the extensions and ignored folders are set.
    utils::cleanMigrationDir();

    if (!migration::Migration::hasMigrateScripts()) {
        error = "Can't find migration scripts.";
        return false;
    }
    Korvane::String found;
    // `found` receives the core assets' version, which the error text puts beside the expected
    // one.
    if (migration::Migration::checkCoreAssets(found))
        return true;
    error = Korvane::String::format("Bad asset version in core assets.\nGot: %s, Expected %s\n", found.get(),
                                    current_version);
    return false;
}

void shutdownMigration()
{
    // The folder is cleared while the migration's settings still exist.
    migration::utils::cleanMigrationDir();
    migration::utils::shutdownSettings();
}

} // namespace apps_utils

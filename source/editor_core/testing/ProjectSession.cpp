/*
 * Opens a project for tests: it starts an engine scope, then builds the asset settings, import
 * system and asset manager over it, and blocks until the asset manager reports itself initialized
 * or the timeout passes. Whether that happened is kept as the indexed flag. Teardown runs in
 * reverse, so the asset manager shuts down before the import system and engine it was given go
 * away.
 */
#include <editor_core/testing/ProjectSession.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/ImportSystem.h>
#include <editor_core/assets/SyncScheduler.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/EditorSections.h>

#include <korvane/testing/EngineScope.h>

#include <QEventLoop>
#include <QTimer>

namespace core::testing {

struct ProjectSession::Private
{
    std::unique_ptr<Korvane::testing::EngineScope> engine;
    engine::EngineFileSystem file_system;
    std::unique_ptr<ConfigFile> settings_file;
    std::unique_ptr<AssetsSection> settings;
    std::unique_ptr<as::ImportSystem> import_system;
    std::unique_ptr<as::AssetManager> asset_manager;
    bool indexed = false;
};

ProjectSession::ProjectSession(const QString &project_path, const QString &settings_path)
    : ProjectSession(project_path, settings_path, Options())
{
}

ProjectSession::ProjectSession(const QString &project_path, const QString &settings_path, const Options &options)
    : d_(std::make_unique<Private>())
{
    d_->engine = std::make_unique<Korvane::testing::EngineScope>(project_path, options.engine_arguments);
    // When the engine fails to start, every asset member stays null: assetManager() and
    // importSystem() return null and isIndexed() stays false.
    if (!d_->engine->engine())
        return;
    if (options.before_assets)
        options.before_assets();
    d_->settings_file = std::make_unique<ConfigFile>(settings_path);
    d_->settings = std::make_unique<AssetsSection>(*d_->settings_file);
    d_->settings->autoImport.set(options.auto_import);

    // The pipeline's own queue is the import system's to keep.
    auto own_queue = new tbb::Queue(std::make_unique<as::SyncScheduler>());
    d_->import_system = std::make_unique<as::ImportSystem>(tbb::Queue::instance(), own_queue, nullptr, [] { return true; });
    d_->asset_manager.reset(as::createAssetManager(&d_->file_system, nullptr));
    QEventLoop wait;
    QObject::connect(d_->asset_manager.get(), &as::AssetManager::initialized, &wait, &QEventLoop::quit);
    // A timeout of zero or less waits without limit.
    if (options.timeout_ms > 0)
        QTimer::singleShot(options.timeout_ms, &wait, &QEventLoop::quit);
    d_->asset_manager->init(project_path + QStringLiteral("data/"), d_->import_system.get(), tbb::Queue::instance(),
                            &d_->file_system, d_->settings.get());
    // Initialization may finish inside init(); quitting a loop that is not yet running has no
    // effect, so exec() here would then never return.
    if (!d_->asset_manager->isInitialized())
        wait.exec();
    // False when the timeout ended the wait first.
    d_->indexed = d_->asset_manager->isInitialized();
}

ProjectSession::~ProjectSession()
{
    // Null after an early return from the constructor.
    if (d_->asset_manager)
        d_->asset_manager->shutdown();
    // The asset manager holds the import system, queue, file system and settings passed to init(),
    // so it must go first.
    d_->asset_manager.reset();
    d_->import_system.reset();
    d_->engine.reset();
}

Korvane::Engine *ProjectSession::engine() const
{
    return d_->engine->engine();
}

as::AssetManager *ProjectSession::assetManager() const
{
    return d_->asset_manager.get();
}

as::ImportSystem *ProjectSession::importSystem() const
{
    return d_->import_system.get();
}

bool ProjectSession::isIndexed() const
{
    return d_->indexed;
}

void ProjectSession::iterate(int frames)
{
    d_->engine->iterate(frames);
}

} // namespace core::testing

#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QMetaObject>

#include <functional>
#include <memory>

class EditorSettings;
class QObject;

namespace as {
class AssetManager;
class ImportSystem;
class ImportSystemInterface;
} // namespace as

namespace as_deps {
class DependenciesPresenter;
class IDependenciesPresenterSettings;
} // namespace as_deps

namespace cs {
class Manager;
} // namespace cs

namespace engine {
class EngineFileSystem;
} // namespace engine

namespace tbb {
class Queue;
} // namespace tbb

// Start and stop of the editor-core services that the project's start-up needs: the settings
// storage in "<data folder>/.editor2/settings", the user cache folder, which is removed at every
// start and exit, the asset migration, and the asset systems on top of a running engine.

namespace apps_utils {

// Brings the editor's systems up on a running engine for a tool that starts without the
// editor's presenter, and takes them down again in reverse when it goes (before the engine):
// settings storage, user cache, texture compression, migration, material graphs, asset manager
// with its import system, C# component manager and dependencies presenter. The constructor
// waits in a local event loop until the asset manager has indexed the project. GUI thread.
class EditorSystemsInitializer
{
public:
    // Flag bits of the constructor.
    static constexpr int FLAG_NO_GPU_COMPRESSION = 1 << 0;
    // The import system is guarded by an InterruptingImportSystem over the allowed paths.
    static constexpr int FLAG_INTERRUPTING_IMPORT = 1 << 1;

    // How the start ended.
    static constexpr int RESULT_READY = 0;
    static constexpr int RESULT_INTERRUPTED = 1;
    static constexpr int RESULT_MIGRATION_FAILED = 2;
    // The project could not be indexed (memory ran out, most often).
    static constexpr int RESULT_INDEX_FAILED = 3;

    // `current_version` is the engine's version, `data_path` the project's data folder (UTF-8;
    // must exist). `interrupted`, when given, receives whether the guard stopped the start;
    // `allowed_paths` are the guard's wildcard patterns relative to the data folder.
    EditorSystemsInitializer(const char *current_version, const char *data_path, int flags, bool *interrupted,
                             Korvane::Vector<Korvane::String> allowed_paths);
    ~EditorSystemsInitializer();
    EditorSystemsInitializer(const EditorSystemsInitializer &) = delete;
    EditorSystemsInitializer &operator=(const EditorSystemsInitializer &) = delete;

    int result() const { return result_; }
    bool isComponentManagerInitialized() const;

private:
    // Starts the asset manager with its import system and waits until it has indexed the
    // project; the C# assets that failed validation are appended to `failed_csharp_assets`.
    int startAssets(const char *data_path, int flags, Korvane::Vector<Korvane::String> allowed_paths,
                    Korvane::Vector<Korvane::KGUID> &failed_csharp_assets);
    void startComponents(const Korvane::Vector<Korvane::KGUID> &failed_csharp_assets);

    // The asset manager's parent and the context of the start-up connections.
    std::unique_ptr<QObject> context_;
    std::unique_ptr<EditorSettings> settings_;
    std::unique_ptr<engine::EngineFileSystem> file_system_;
    std::unique_ptr<as::ImportSystemInterface> import_system_;
    // The real import system while import_system_ is the guard in front of it.
    std::unique_ptr<as::ImportSystemInterface> wrapped_import_system_;
    // Made by as::createAssetManager, released by as::destroyAssetManager.
    as::AssetManager *asset_manager_ = nullptr;
    std::unique_ptr<cs::Manager> cs_manager_;
    std::unique_ptr<as_deps::IDependenciesPresenterSettings> dependencies_settings_;
    std::unique_ptr<as_deps::DependenciesPresenter> dependencies_presenter_;
    int result_ = RESULT_READY;
};

// The asset system's start-up progress as Qt information lines "[Asset System Initialization]
// Progress is N%.": a value is written only when it is greater than the last one written.
class AssetProgressLog
{
public:
    void report(int value);
    int last() const { return last_; }

private:
    int last_ = 0;
};

// A new import system on the shared queue and a queue of its own that runs one operation after
// another; it works only while `run_predicate` says so.
std::unique_ptr<as::ImportSystem> createImportSystem(tbb::Queue *shared_queue, std::function<bool()> run_predicate);
// The engine's frame loop stops while the import system works (begin() to end()).
void pauseEngineLoopWhileImporting(as::ImportSystemInterface *import_system, QObject *context);
// Appends the GUID of every C# asset whose validation fails to `guids` (again for each failure)
// until the returned connection is cut or `context` goes.
QMetaObject::Connection collectFailedCSharpAssets(as::AssetManager *asset_manager, QObject *context,
                                                  Korvane::Vector<Korvane::KGUID> &guids);

// Opens the settings storage of the project whose data folder (UTF-8) is given; the path is
// not checked.
void initializeSettings(EditorSettings &settings, const char *data_path);
// A new EditorSettings with the storage opened as initializeSettings does; the data folder
// must exist.
std::unique_ptr<EditorSettings> createEditorSettings(const char *data_path);
void shutdownSettings();
// Closes the storage and deletes the settings, which must exist.
void destroyEditorSettings(std::unique_ptr<EditorSettings> settings);

// Deletes the user cache folder with everything in it; a missing folder or a failed removal
// is no error (the next start tries again). The editor's own scratch folder only: one that a
// link on the way down to it (from the project folder, or from the chosen cache folder) puts
// elsewhere is left alone with a warning.
void removeUserCacheDir(EditorSettings &settings);

// Sets the asset migration up for the project (needs the settings storage): its settings among
// the user settings under "KorvaneEditor/Migration/", the current version, the files it may
// touch and the folders it skips; clears its temporary folder and checks its scripts and the
// version of the engine's core assets. False with the reason in `error` when the project must
// not be indexed; nothing is logged and nothing set up is undone (shutdownMigration does).
bool initializeMigration(const char *current_version, Korvane::String &error);
// Clears the temporary folder and ends the set-up; no migration may start afterwards.
void shutdownMigration();

} // namespace apps_utils

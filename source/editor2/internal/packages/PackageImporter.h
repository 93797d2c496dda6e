#pragma once

#include <packages/Package.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QTemporaryDir;

namespace as {
class AssetStorageState;
} // namespace as

namespace core {
class ProgressListener;
} // namespace core

namespace pkg {

// The verdict on one asset of a package before it is imported into the project.
struct AssetImportStatus
{
    enum class Kind : int32_t
    {
        // The asset can be written to its own path.
        Ok = 0,
        AssetGuidExists = 1,
        SourceRuntimeGuidExists = 2,
        NestedRuntimeGuidExists = 3,
        // The target, its own or the unique one, cannot be written (or leaves the data folder).
        ReadOnlyTarget = 4,
        // A file is in the way: a unique name was chosen.
        Renamed = 5,
        // A link, the target's folder or one above it or the target itself, leads out of the data
        // folder.
        LinkedOutTarget = 6,
    };

    Kind kind = Kind::Ok;
    // The GUID the project already knows, for kinds 1 to 3.
    Korvane::KGUID conflict_guid;
    // The link that leads out, for LinkedOutTarget: absolute, as the data folder names it.
    QString link;
    // The file the asset goes to, for Ok and Renamed.
    QString target_path;
};

// Checks asset `index` of `package` against a snapshot of the project. Changes nothing.
AssetImportStatus getAssetImportStatus(const Package &package, int index, const as::AssetStorageState &state);

// Writes the chosen content of a loaded package into the project: each asset with its meta
// (refused when the project knows one of its GUIDs or its target cannot be written, renamed when
// a file is in the way), migrated first when the editor migrates imports, and each plain file.
// An asset that cannot be read, whose folder cannot be made or whose file or meta cannot be
// written is skipped with its reason, and the others are imported. Nothing is written outside
// the project folder (assets: outside the mounts). An import that fails as a whole (cancelled,
// migration that cannot start, a plain file that cannot be written) leaves the project as it
// found it: what it created goes and what it replaced comes back. One importer serves one
// import, on one job-queue worker.
class PackageImporter
{
public:
    struct Result
    {
        // Absolute paths of the asset files written (not of their metas).
        Korvane::Vector<QString> asset_paths;
        // Absolute paths of the folders made for them, in the order of creation.
        Korvane::Vector<QString> dir_paths;
        // Editor plug-in files among the plain files written.
        int32_t plugins_count = 0;
        // Those plug-in files, absolute: the editor asks the user before it loads any.
        Korvane::Vector<QString> plugin_paths;
    };

    // Fills the buffer with the bytes of a package asset or its meta.
    using DataReader = std::function<bool(int, Bytes &)>;

    PackageImporter(std::unique_ptr<as::AssetStorageState> storage_state, const QString &root);
    ~PackageImporter();
    PackageImporter(const PackageImporter &) = delete;
    PackageImporter &operator=(const PackageImporter &) = delete;

    // Imports the chosen assets, then the chosen plain files. True fills `result`; false
    // (cancelled, no migration, a plain file not written) undoes every change and leaves
    // `result`. An asset refused or failed on its own does not fail the import.
    bool import(Package *package, const Korvane::Vector<int> &assets, const Korvane::Vector<int> &files,
                core::ProgressListener *listener, Result *result);

private:
    // How a plain file's step ended: a refused file is skipped, a failure ends the import.
    enum class Outcome
    {
        Done,
        Skipped,
        Failed,
    };

    bool import_assets(const Korvane::Vector<int> &assets, core::ProgressListener *listener);
    // True when the asset was written; otherwise the log says why it was skipped.
    bool import_asset(int index, const QString &migration_dir);
    // Where plain files may go.
    struct FileTargets;

    bool import_files(const Korvane::Vector<int> &files, core::ProgressListener *listener);
    Outcome import_file(int index, const FileTargets &targets);
    bool write_from_package(int index, const QString &target, bool record);
    // Writes the asset, then its meta; an asset whose meta does not follow is removed again.
    bool write_asset_and_meta(int index, const DataReader &asset_reader, const DataReader &meta_reader,
                              const QString &target, bool record);
    // The meta in the buffer describes the package's asset: its GUID, its source runtime and no
    // runtime beyond the asset's descendants, all of which the import check has tested.
    bool check_meta(int index) const;
    // Makes the missing folders above `file_path`, appending each to `created` when given;
    // false, with its reason logged, when a file is in the way or a folder cannot be made.
    bool create_directories(const QString &file_path, Korvane::Vector<QString> *created);
    // Writes a new file; one that exists is never replaced, and a failed write leaves nothing.
    bool write_file(const QString &path, const Bytes &data);
    // Moves an existing file aside so that it can come back if the import fails.
    bool set_aside(const QString &path);
    bool has_room_for(unsigned long long size) const;
    // The project now holds the asset: later assets of the package with its GUIDs are refused.
    void claim_guids(int index, const QString &target);
    void roll_back();
    void remove_created_files(const Korvane::Vector<QString> &paths);
    void remove_created_dirs(const Korvane::Vector<QString> &dirs);
    void restore_replaced_files();

    QString root_;
    std::unique_ptr<as::AssetStorageState> storage_state_;
    Package *package_ = nullptr;
    Korvane::Vector<QString> created_assets_;
    Korvane::Vector<QString> created_metas_;
    Korvane::Vector<QString> created_dirs_;
    int32_t plugins_count_ = 0;
    Bytes buffer_;
    // The plain-file phase's changes, undone on failure like the assets'.
    Korvane::Vector<QString> created_files_;
    Korvane::Vector<QString> created_file_dirs_;
    // A replaced file and where its earlier content waits.
    Korvane::Vector<std::pair<QString, QString>> replaced_files_;
    std::unique_ptr<QTemporaryDir> set_aside_dir_;
    Korvane::Vector<QString> plugin_paths_;
    // Assets whose migration copy was written in this import's migration pass.
    Korvane::Vector<bool> migrated_;
};

namespace testing {

// Makes the importer's `count`-th change of the disk from now (a folder made, a file written
// or set aside) fail as a full disk would; 0 switches it off. Tests only.
void failImportChangeAt(int count);

} // namespace testing

} // namespace pkg

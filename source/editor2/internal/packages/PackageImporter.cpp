/*
 * Imports chosen package assets and plain files into the project and undoes everything it changed
 * when the import fails or is cancelled. Assets are checked against storage_state_, a snapshot of
 * the project's GUIDs that each written asset extends through claim_guids, so a later asset in the
 * same import conflicts with an earlier one. When ImportMigration is enabled, assets are first
 * copied into its working folder and migrated, then written from there. Every file and folder made
 * is listed in created_* vectors, and a replaced plain file is renamed into set_aside_dir_, so
 * roll_back can remove or restore them. A testing hook can make the Nth disk change fail.
 */
#include <packages/PackageImporter.h>

#include <packages/FileBytes.h>
#include <packages/GuidPath.h>
#include <packages/ImportMigration.h>
#include <packages/PackagePaths.h>

#include <editor_core/assets/AssetStorageState.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/deps/DependenciesUtils.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/fs/VolumeInfo.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneProjectBoundary.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>

namespace pkg {

namespace {

using Kind = AssetImportStatus::Kind;

// Asset paths in package form begin with the data folder.
const QString DataPrefix = QStringLiteral("/data/");

// Appended to "cannot import the asset <path>" in logMissingData.
const char *const AssetDataMissing = " due to an internal error - asset data is not available.";
const char *const MetaDataMissing = " due to an internal error - meta data is not available.";

// A meta file larger than this is no asset description.
constexpr unsigned long long MaxMetaSize = 64ull << 20;

// Zero turns the injected failures off; a positive N makes the Nth change counted from then on
// fail.
std::atomic<int> g_failing_change{0};

// Counts one change of the disk; true for the change a test chose to fail.
bool isInjectedFailure()
{
    // Decrements atomically and returns true only for the call that takes the count from 1 to 0.
    // After failImportChangeAt(3), the first two changes give false and the third gives true; the
    // counter then stays at 0.
    int left = g_failing_change.load();
    while (left > 0 && !g_failing_change.compare_exchange_weak(left, left - 1)) { }
    return left == 1;
}

QDebug warning()
{
    return QMessageLogger().warning();
}

// The asset's file on disk, in the mount that the file system gives it; "" for a path that
// would leave the mounts.
QString assetFileOnDisk(const QString &asset_path)
{
    // Strips the "/data/" prefix, so "/data/tex/a.png" is resolved as "tex/a.png".
    return isSafeAssetPath(asset_path) ? fs::realPath(asset_path.mid(DataPrefix.size())) : QString();
}

// The link that takes a new asset's place out of the data folder, which is why the file system
// refuses the place; "" when it is refused for another reason. A path that no mount holds yet
// is the root mount's, whose folder is the data folder.
QString linkOutOfDataFolder(const QString &asset_path)
{
    // An unknown data folder or an unsafe path gives "", and the status then counts as read-only.
    const QString data = fs::getDataPath();
    if (data.isEmpty() || !isSafeAssetPath(asset_path))
        return QString();
    const QString place = core::appendPath(data, asset_path.mid(DataPrefix.size()));
    return Korvane::ProjectBoundary(QStringList{data}).linkOut(place, Korvane::LastStep::Followed);
}

// No entry holds the file's name or its meta's: a folder or a link that leads nowhere takes a
// name as a file does, and writing both replaces nothing and goes through no link.
bool isFreeAssetPath(const QString &path)
{
    // as::addAExt gives the meta's name; both must be free, because both files are written with
    // NewOnly.
    return !fs::isNameTaken(path) && !fs::isNameTaken(as::addAExt(path));
}

void logRefusal(const AssetImportStatus &status, const QString &asset_path)
{
    // Conflict messages name which GUID clashed, followed by its guidPathText.
    const auto logConflict = [&](const char *which_guid, const char *reason) {
        warning() << "[Package Import] cannot import the asset " << asset_path << which_guid
                  << guidPathText(status.conflict_guid).toUtf8().constData() << reason;
    };
    const char *const same_asset = " already exists in the Asset System (the project already contains the same asset).";
    switch (status.kind) {
    case Kind::AssetGuidExists:
        logConflict(", because its Asset GUID ", same_asset);
        break;
    case Kind::SourceRuntimeGuidExists:
        logConflict(", because its Source Runtime GUID ", same_asset);
        break;
    case Kind::NestedRuntimeGuidExists:
        logConflict(", because its nested Runtime GUID ",
                    " already exists in the Asset System (the project already contains a run-time file produced by "
                    "the imported asset).");
        break;
    case Kind::ReadOnlyTarget:
        warning() << "[Package Import] cannot import the asset " << asset_path
                  << ", because the specified target mount point is read-only.";
        break;
    case Kind::LinkedOutTarget:
        warning() << "[Package Import] cannot import the asset " << asset_path << ", because " << status.link
                  << " is a link that leads out of the data folder.";
        break;
    // Accepted statuses are never logged as refusals.
    case Kind::Ok:
    case Kind::Renamed:
        break;
    }
}

// `missing`: AssetDataMissing or MetaDataMissing.
void logMissingData(const QString &asset_path, const char *missing)
{
    warning() << "[Package Import] cannot import the asset " << asset_path << missing;
}

// Removes a file written for an asset unless the asset's step reaches its end.
class WrittenFileGuard
{
public:
    // Guards the asset file written before its meta: when the meta step returns early, the
    // destructor deletes the asset file again.
    explicit WrittenFileGuard(QString path)
        : path_(std::move(path))
    {
    }
    ~WrittenFileGuard()
    {
        if (!path_.isEmpty() && !QFile::remove(path_))
            warning() << "[Package Import] cannot delete the newly created file " << path_ << ".";
    }
    WrittenFileGuard(const WrittenFileGuard &) = delete;
    WrittenFileGuard &operator=(const WrittenFileGuard &) = delete;

    // Called once both files are written, so the asset file stays.
    void release() { path_.clear(); }

private:
    QString path_;
};

} // namespace

// One boundary for the project root, built once per import_files call and shared by every file.
struct PackageImporter::FileTargets
{
    explicit FileTargets(const QString &root)
        : project(QStringList{root})
    {
    }

    // On the disk, links followed, the path lies in the project folder.
    bool holds(const QString &path) const { return project.keeps(path, Korvane::LastStep::Followed); }

    Korvane::ProjectBoundary project;
};

// The first conflict wins, checked in this order: asset GUID, source runtime GUID, each descendant
// GUID, then the target place. A place that is taken gets a unique name and the status Renamed,
// and even then a place that is not writable is refused as read-only.
AssetImportStatus getAssetImportStatus(const Package &package, int index, const as::AssetStorageState &state)
{
    AssetImportStatus status;
    const auto conflict = [&status](Kind kind, const Korvane::KGUID &guid) {
        status.kind = kind;
        status.conflict_guid = guid;
        return status;
    };
    const Korvane::KGUID &guid = package.getAssetGUID(index);
    if (state.hasAsset(guid))
        return conflict(Kind::AssetGuidExists, guid);
    const Korvane::KGUID &source = package.getSourceRuntimeGUID(index);
    if (deps::utils::isRuntimeOrFileExist(state, source))
        return conflict(Kind::SourceRuntimeGuidExists, source);
    for (const Korvane::KGUID &descendant : package.getDescendants(index)) {
        if (deps::utils::isRuntimeOrFileExist(state, descendant))
            return conflict(Kind::NestedRuntimeGuidExists, descendant);
    }

    const QString &asset_path = package.getAssetPath(index);
    QString path = assetFileOnDisk(asset_path);
    if (path.isEmpty()) {
        status.link = linkOutOfDataFolder(asset_path);
        status.kind = status.link.isEmpty() ? Kind::ReadOnlyTarget : Kind::LinkedOutTarget;
        return status;
    }
    if (!isFreeAssetPath(path)) {
        // makeUniqueFilename is given isFreeAssetPath, so the new name is free for both the asset
        // and its meta.
        path = core::makeUniqueFilename(path, isFreeAssetPath);
        status.kind = Kind::Renamed;
    }
    if (fs::isWritable(path))
        status.target_path = path;
    else
        status.kind = Kind::ReadOnlyTarget;
    return status;
}

PackageImporter::PackageImporter(std::unique_ptr<as::AssetStorageState> storage_state, const QString &root)
    : root_(root)
    , storage_state_(std::move(storage_state))
{
}

PackageImporter::~PackageImporter() = default;

// package is not owned; it is used only during this call. Results are appended to what result
// already holds.
bool PackageImporter::import(Package *package, const Korvane::Vector<int> &assets, const Korvane::Vector<int> &files,
                             core::ProgressListener *listener, Result *result)
{
    created_assets_.clear();
    created_metas_.clear();
    created_dirs_.clear();
    package_ = package;

    const bool assets_imported = import_assets(assets, listener);
    // Plain files follow whatever the assets gave; a cancelled import stops at their first step.
    const bool files_imported = import_files(files, listener);
    const bool imported = assets_imported && files_imported;
    if (imported) {
        // Paths are turned into absolute paths only on success; a rolled-back import reports
        // nothing.
        result->asset_paths.reserve(size_t(result->asset_paths.size()) + size_t(created_assets_.size()));
        for (const QString &path : created_assets_)
            result->asset_paths.append(fs::virtualPathAsAbsolute(path));
        result->dir_paths.reserve(size_t(result->dir_paths.size()) + size_t(created_dirs_.size()));
        for (const QString &dir : created_dirs_)
            result->dir_paths.append(fs::virtualPathAsAbsolute(dir));
        result->plugins_count = plugins_count_;
        result->plugin_paths.append(plugin_paths_);
    } else {
        roll_back();
    }

    // The lists are released, not only cleared, so a finished import keeps no memory from them.
    for (Korvane::Vector<QString> *list :
         {&created_assets_, &created_metas_, &created_dirs_, &created_files_, &created_file_dirs_})
        list->destroy();
    replaced_files_.destroy();
    migrated_.destroy();
    buffer_.destroy();
    // The earlier content of replaced files goes with its folder, unless a restore failed.
    set_aside_dir_.reset();
    return imported;
}

bool PackageImporter::import_assets(const Korvane::Vector<int> &assets, core::ProgressListener *listener)
{
    const int count = assets.size();
    created_assets_.reserve(size_t(count));
    created_metas_.reserve(size_t(count));

    std::unique_ptr<ImportMigration> migration;
    if (ImportMigration::isEnabled()) {
        migration = std::make_unique<ImportMigration>();
        if (!migration->init())
            return false;
    }
    QString migration_dir = migration ? migration->getWorkingDir() : QString();
    // With migration each asset takes two progress steps. With 4 assets the copy pass reports 1 to
    // 4 of 8, and the import pass 4 to 7.
    const int passes = migration ? 2 : 1;
    const int maximum = passes * count;

    if (migration && count > 0) {
        migrated_.clear();
        // Indexed by package asset index, not by position in assets, so it is sized to every asset
        // in the package.
        migrated_.resize(size_t(package_->getNumAssets()), false);
        for (int i = 0; i < count; ++i) {
            const int index = assets[i];
            const QString &asset_path = package_->getAssetPath(index);
            // A path that would leave the working folder is refused by the import pass, and an
            // asset not copied here is skipped there.
            if (isSafeAssetPath(asset_path)) {
                const QString copy = core::appendPath(migration_dir, asset_path);
                // Copies are not recorded (record is false): they are not the project's files and
                // are neither checked nor rolled back.
                migrated_[size_t(index)] = write_from_package(index, copy, false);
            }
            if (!listener->setValue(maximum, i + 1))
                return false;
        }
    }
    // Unmigrated assets are imported as the package holds them.
    if (migration && !migration->migrate()) {
        // When migration fails, the working folder is cleaned up and migration_dir is cleared, so
        // the import pass writes every asset straight from the package.
        migration->cleanup();
        migration_dir.clear();
    }

    // An asset that cannot be imported is skipped with its reason; the others still come.
    for (int i = 0; i < count; ++i) {
        // The result is ignored: a refused or failed asset is logged and skipped, and the pass
        // goes on.
        import_asset(assets[i], migration_dir);
        if (!listener->setValue(maximum, (passes - 1) * count + i))
            return false;
    }
    return true;
}

bool PackageImporter::import_asset(int index, const QString &migration_dir)
{
    const QString &asset_path = package_->getAssetPath(index);
    if (!isSafeAssetPath(asset_path)) {
        warning() << "[Package Import] cannot import the asset " << asset_path
                  << ", because its path leads outside the data folder.";
        return false;
    }
    // Checked against the snapshot as claim_guids has updated it for assets already written in
    // this import.
    const AssetImportStatus status = getAssetImportStatus(*package_, index, *storage_state_);
    if (status.kind != Kind::Ok && status.kind != Kind::Renamed) {
        logRefusal(status, asset_path);
        return false;
    }

    bool written = false;
    if (migration_dir.isEmpty()) {
        written = write_from_package(index, status.target_path, true);
    } else if (!migrated_[size_t(index)]) {
        logMissingData(asset_path, AssetDataMissing);
    } else {
        // Builds readers that take the migrated copy (or its meta) from the working folder; the
        // inner lambda copies migration_dir so it does not depend on this scope.
        const auto disk_reader = [this, &migration_dir](bool meta) -> DataReader {
            return [this, migration_dir, meta](int num, Bytes &bytes) {
                const QString path = core::appendPath(migration_dir, package_->getAssetPath(num));
                return readFileBytes(meta ? as::addAExt(path) : path, bytes) == FileRead::Done;
            };
        };
        written = write_asset_and_meta(index, disk_reader(false), disk_reader(true), status.target_path, true);
    }
    // Claimed only after both files are written, so a failed asset leaves its GUIDs free.
    if (written)
        claim_guids(index, status.target_path);
    return written;
}

bool PackageImporter::write_from_package(int index, const QString &target, bool record)
{
    // Both readers read from the package by index; record tells whether the written files belong
    // to the project.
    return write_asset_and_meta(
        index, [this](int num, Bytes &bytes) { return package_->readAsset(num, bytes); },
        [this](int num, Bytes &bytes) { return package_->readMeta(num, bytes); }, target, record);
}

bool PackageImporter::write_asset_and_meta(int index, const DataReader &asset_reader, const DataReader &meta_reader,
                                           const QString &target, bool record)
{
    const QString &asset_path = package_->getAssetPath(index);
    // The asset and its meta must both fit, so a meta that cannot fit never leaves an orphan asset
    // file.
    if (!has_room_for(package_->getAssetSize(index) + package_->getMetaSize(index))) {
        warning() << "[Package Import] cannot import the asset " << asset_path
                  << ", because it does not fit on the disk.";
        return false;
    }
    // Folders made before a failure stay, and are reported with the import.
    if (!create_directories(target, record ? &created_dirs_ : nullptr))
        return false;

    // Cleared before each read so that a reader never appends to the previous entry's bytes.
    buffer_.clear();
    if (!asset_reader(index, buffer_)) {
        logMissingData(asset_path, AssetDataMissing);
        return false;
    }
    if (!write_file(target, buffer_)) {
        warning() << "[Package Import] cannot import the asset " << asset_path
                  << ", because the file cannot be written to the target path " << target << ".";
        return false;
    }
    WrittenFileGuard asset_file(target);

    buffer_.clear();
    if (!meta_reader(index, buffer_)) {
        logMissingData(asset_path, MetaDataMissing);
        return false;
    }
    // Copies for the migration are not the project's; the import pass checks what it writes.
    if (record && !check_meta(index))
        return false;
    const QString meta_path = as::addAExt(target);
    if (!write_file(meta_path, buffer_)) {
        warning() << "[Package Import] cannot import the meta of the asset " << as::addAExt(asset_path)
                  << ", because the file cannot be written to the target path " << meta_path << ".";
        return false;
    }
    asset_file.release();
    if (record) {
        created_assets_.append(target);
        created_metas_.append(meta_path);
    }
    return true;
}

// The meta matches when it parses, has a source runtime, and its GUID and that runtime's GUID
// equal the package's, and when every other runtime it lists is one of the package's descendants.
// A meta with runtimes {source, X} is refused unless X is among getDescendants(index).
bool PackageImporter::check_meta(int index) const
{
    Korvane::AssetMeta meta;
    const Korvane::AssetMetaRuntime *source = nullptr;
    // Metas over 64 MiB are not parsed; fromRawData wraps buffer_ without copying it.
    if (buffer_.size() <= MaxMetaSize
        && meta.fromXml(QByteArray::fromRawData(reinterpret_cast<const char *>(buffer_.begin()), int(buffer_.size()))))
        source = meta.findSourceRuntime();
    bool matches
        = source && meta.guid == package_->getAssetGUID(index) && source->guid == package_->getSourceRuntimeGUID(index);
    const Korvane::Vector<Korvane::KGUID> &descendants = package_->getDescendants(index);
    for (size_t i = 0; matches && i < meta.runtimes.size(); ++i) {
        const Korvane::AssetMetaRuntime &runtime = meta.runtimes[i];
        matches = &runtime == source || descendants.contains(runtime.guid);
    }
    if (!matches) {
        warning() << "[Package Import] cannot import the asset " << package_->getAssetPath(index)
                  << ", because its meta file does not describe the asset that the package lists.";
    }
    return matches;
}

// Walks up from the file's folder until an existing folder is found, collecting the missing ones
// deepest first, then creates them top down. For /p/a/b/f with only /p existing, it makes /p/a and
// then /p/a/b. A file sitting on any of the names fails the call before anything is made.
bool PackageImporter::create_directories(const QString &file_path, Korvane::Vector<QString> *created)
{
    Korvane::VectorStack<QString, 128> missing;
    for (QString dir = core::getDirectoryPath(file_path); !dir.isEmpty(); dir = core::getDirectoryPath(dir)) {
        const QFileInfo info(core::cleanPath(dir));
        if (info.isFile()) {
            warning() << "[Package Import] cannot create the directory " << dir
                      << ", the name is already used by a file.";
            return false;
        }
        if (info.exists())
            break;
        missing.append(dir);
    }
    // Reverse order creates parents first, and created gets them in that order;
    // remove_created_dirs walks back so that children go before their parents.
    for (size_t i = missing.size(); i-- > 0;) {
        const QString &dir = missing[i];
        if (isInjectedFailure() || !QDir().mkpath(dir)) {
            warning() << "[Package Import] cannot create the directory " << dir << ".";
            return false;
        }
        if (created)
            created->append(dir);
    }
    return true;
}

bool PackageImporter::import_files(const Korvane::Vector<int> &files, core::ProgressListener *listener)
{
    listener->setDescription(QCoreApplication::translate("PackageImporter", "Importing files"));
    const FileTargets targets(root_);
    const int count = files.size();
    for (int i = 0; i < count; ++i) {
        // Progress, and with it a cancel, is checked before each file; a skipped file does not
        // stop the pass, a failed one does.
        if (!listener->setValue(count, i))
            return false;
        if (import_file(files[i], targets) == Outcome::Failed)
            return false;
    }
    return true;
}

PackageImporter::Outcome PackageImporter::import_file(int index, const FileTargets &targets)
{
    const QString name = QString::fromUtf8(package_->getFilePath(index));
    // The package's file path is taken relative to the project root.
    const QString path = QDir(root_).absoluteFilePath(name);
    if (!isSafeRelativePath(name) || !targets.holds(path)) {
        warning() << "[Package Import] cannot import the file " << name
                  << ", because its path leads outside the project folder.";
        return Outcome::Skipped;
    }
    const QFileInfo existing(path);
    // A dangling link counts as present, so it is set aside rather than written through.
    const bool replaces = existing.exists() || existing.isSymLink();
    if (replaces && !existing.isFile()) {
        warning() << "[Package Import] cannot import the file " << name << ", because " << path << " is no file.";
        return Outcome::Skipped;
    }
    if (!has_room_for(package_->getFileSize(index))) {
        warning() << "[Package Import] cannot import the file " << name << ", because it does not fit on the disk.";
        return Outcome::Failed;
    }
    // Unlike an asset's, a plain file's folder that cannot be made fails the import.
    if (!create_directories(path, &created_file_dirs_))
        return Outcome::Failed;
    // Never write what a damaged entry left in the buffer.
    if (!package_->readFile(index, buffer_)) {
        warning() << "[Package Import] cannot import the file " << name
                  << " due to an internal error - file data is not available.";
        return Outcome::Failed;
    }
    // The existing file is moved away first, because write_file only creates new files.
    if (replaces && !set_aside(path))
        return Outcome::Failed;
    if (!write_file(path, buffer_)) {
        warning() << "[Package Import] cannot import the file " << name
                  << ", because the file cannot be written to the target path " << path << ".";
        return Outcome::Failed;
    }
    // Replaced files are restored through replaced_files_, so only new files are listed for
    // removal.
    if (!replaces)
        created_files_.append(path);
    if (isEditorPluginPath(path)) {
        ++plugins_count_;
        plugin_paths_.append(path);
    }
    return Outcome::Done;
}

bool PackageImporter::write_file(const QString &path, const Bytes &data)
{
    QFile file(path);
    // NewOnly fails on any existing entry, a link included, so nothing is ever overwritten in
    // place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const qint64 size = qint64(data.size());
    // An empty file skips write and is only flushed.
    const bool written = !isInjectedFailure()
        && (size == 0 || file.write(reinterpret_cast<const char *>(data.begin()), size) == size) && file.flush();
    if (!written && !file.remove())
        warning() << "[Package Import] cannot delete the newly created file " << path << ".";
    return written;
}

bool PackageImporter::set_aside(const QString &path)
{
    if (!set_aside_dir_) {
        // The folder is made once per import, inside the project root, so the renames below stay
        // on the same volume as the files they move.
        if (!isInjectedFailure())
            set_aside_dir_
                = std::make_unique<QTemporaryDir>(QDir(root_).filePath(QStringLiteral(".package_import-XXXXXX")));
        if (!set_aside_dir_ || !set_aside_dir_->isValid()) {
            warning() << "[Package Import] cannot make a folder for the replaced files in " << root_ << ".";
            set_aside_dir_.reset();
            return false;
        }
    }
    // Saved under its index in replaced_files_, which keeps the names distinct when the same path
    // is set aside twice.
    const QString saved = set_aside_dir_->filePath(QString::number(replaced_files_.size()));
    if (isInjectedFailure() || !fs::renameEntry(path, saved)) {
        warning() << "[Package Import] cannot set aside the file " << path << " before replacing it.";
        return false;
    }
    replaced_files_.append({path, saved});
    return true;
}

bool PackageImporter::has_room_for(unsigned long long size) const
{
    // An unknown amount of space is no reason to refuse: the write itself will tell.
    const qint64 available = core::volumeInfo(root_).bytes_available;
    // A negative value means the free space is unknown.
    return available < 0 || size <= static_cast<unsigned long long>(available);
}

void PackageImporter::claim_guids(int index, const QString &target)
{
    const Korvane::KGUID &asset = package_->getAssetGUID(index);
    const Korvane::KGUID &source = package_->getSourceRuntimeGUID(index);
    // Only the snapshot changes here; the project registers what was written after the job.
    storage_state_->addAsset(asset, target);
    storage_state_->addRuntime(source, asset);
    storage_state_->addFile(source, target);
    for (const Korvane::KGUID &descendant : package_->getDescendants(index))
        storage_state_->addRuntime(descendant, asset);
}

// Undoes the import in reverse order of phases. If a file that did not exist is written twice, the
// second write sets the first aside; restoring brings that first content back, and removing the
// created files then deletes it, so the path ends absent as it began.
void PackageImporter::roll_back()
{
    // The plain-file phase came last: its changes go first, replaced files before created ones so
    // that a file written twice ends as it began.
    restore_replaced_files();
    remove_created_files(created_files_);
    remove_created_dirs(created_file_dirs_);
    remove_created_files(created_assets_);
    remove_created_files(created_metas_);
    remove_created_dirs(created_dirs_);
}

void PackageImporter::remove_created_files(const Korvane::Vector<QString> &paths)
{
    for (const QString &path : paths) {
        if (!QFile::remove(path))
            warning() << "[Package Import] cannot delete the newly created file " << path << ".";
    }
}

void PackageImporter::remove_created_dirs(const Korvane::Vector<QString> &dirs)
{
    // Deepest first, because rmdir only removes empty folders.
    for (size_t i = dirs.size(); i-- > 0;) {
        if (!QDir().rmdir(dirs[i]))
            warning() << "[Package Import] cannot delete the newly created directory " << dirs[i] << ".";
    }
}

void PackageImporter::restore_replaced_files()
{
    // Newest first, so a path set aside twice gets its oldest content back last.
    for (size_t i = replaced_files_.size(); i-- > 0;) {
        const auto &[path, saved] = replaced_files_[i];
        // What the import wrote there, if anything, makes room for the earlier content; if it
        // can't, the rename below is refused and says so.
        fs::removeFile(path);
        if (!fs::renameEntry(saved, path)) {
            warning() << "[Package Import] cannot restore the file " << path << ", its earlier content stays in "
                      << saved << ".";
            // Keeps the folder on disk so that the content named in the warning is not deleted
            // with it.
            set_aside_dir_->setAutoRemove(false);
        }
    }
}

namespace testing {

// Arms the failure counter used by isInjectedFailure: the count-th disk change after this call
// fails, and 0 turns the injection off.
void failImportChangeAt(int count)
{
    g_failing_change = count;
}

} // namespace testing

} // namespace pkg

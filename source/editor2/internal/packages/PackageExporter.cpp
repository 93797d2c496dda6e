/*
 * Builds a package from chosen assets and plain project files. exportPackage refuses a target that
 * is one of the exported files and opens a replacement beside the target. write then creates the
 * package there, stores each asset and then each file, and closes it and loads it back, after
 * which commit puts it in place. Assets go through the base class's addByGuid; the overrides that
 * store them, onPackageWithGuid and onFileWithMeta, read current_deps_, which export_assets sets
 * to the asset's record only around that call. A failure keeps its system reason in
 * failure_reason_, or sets out_of_memory_, for failureReason.
 */
#include <packages/PackageExporter.h>

#include <packages/FileBytes.h>
#include <packages/GuidPath.h>
#include <packages/PackagePaths.h>

#include <editor_core/fs/FileUtils.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileReplacement.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <new>
#include <utility>

namespace pkg {

namespace {

// Message templates: %1 is the path, and where present %2 is the system's reason, filled in by
// reportFailure's two-argument arg.
const char *const CannotRead = QT_TRANSLATE_NOOP("PackageExporter", "[Package Export] can't read (%1) file.");
const char *const NotImportable = QT_TRANSLATE_NOOP(
    "PackageExporter",
    "[Package Export] can't export (%1) file, its path leaves the project folder or cannot be imported.");
const char *const TooLongForPackage =
    QT_TRANSLATE_NOOP("PackageExporter", "[Package Export] can't export (%1) file, its path is too long for a package.");
const char *const CannotOpen =
    QT_TRANSLATE_NOOP("PackageExporter", "[Package Export] can't open (%1) file for writing: %2.");
const char *const CannotWrite = QT_TRANSLATE_NOOP("PackageExporter", "[Package Export] can't write (%1) file: %2.");
constexpr char LogPrefix[] = "[Package Export]";

// `text` is marked for translation where it is written.
void warn(const char *text, const QString &argument)
{
    // QT_TRANSLATE_NOOP only marks the text, so the translation happens here at run time, under
    // the same "PackageExporter" context.
    QMessageLogger().warning().noquote() << QCoreApplication::translate("PackageExporter", text).arg(argument);
}

// Reads a file to store it; an empty file is stored too, with a warning.
bool readForExport(const QString &path, Bytes &bytes)
{
    // An empty file still counts as read (FileRead::Done) and is stored; only a file that cannot
    // be opened is warned about as unreadable.
    const FileRead read = readFileBytes(path, bytes);
    if (read == FileRead::CannotOpen)
        warn(CannotRead, path);
    else if (read == FileRead::Done && bytes.empty())
        warn(QT_TRANSLATE_NOOP("PackageExporter", "[Package Export] Pay attention, this file is empty - (%1)."), path);
    return read == FileRead::Done;
}

} // namespace

// The vectors are taken by value and moved in, so callers that pass temporaries hand them over
// without a copy.
PackageExporter::PackageExporter(Korvane::Vector<Korvane::KGUID> asset_guids,
                                 Korvane::Vector<Korvane::String> file_paths,
                                 Korvane::Vector<deps::FileDependencies> file_deps, const QString &project_path,
                                 int32_t error_mode)
    : project_path_(project_path)
    , asset_guids_(std::move(asset_guids))
    , file_paths_(std::move(file_paths))
    , file_deps_(std::move(file_deps))
    , error_mode_(error_mode)
{
}

PackageExporter::~PackageExporter() = default;

// The pointers point into file_deps_, so the map is valid only while that vector is left
// unchanged.
Korvane::HashMap<Korvane::KGUID, const deps::FileDependencies *> PackageExporter::collect_assets() const
{
    Korvane::HashMap<Korvane::KGUID, const deps::FileDependencies *> result;
    // A size hint only: about half the records are expected to be assets' file records.
    result.reserve(size_t(file_deps_.size()) / 2);
    for (const deps::FileDependencies &file_deps : file_deps_) {
        // Records without a valid asset GUID, and records whose kind is not File (runtime ones
        // among them), are not exportable assets.
        if (!file_deps.getAssetId().isValid() || file_deps.getKind() != deps::FileDependencies::File)
            continue;
        KORVANE_ASSERT(!result.contains(file_deps.getAssetId()));
        result.insert(file_deps.getAssetId(), &file_deps);
    }
    return result;
}

bool PackageExporter::exportPackage(const QString &file_path, core::ProgressListener *listener)
{
    // Reset so that failureReason reports only this export.
    failure_reason_.clear();
    out_of_memory_ = false;
    // One step per asset and per file, plus one for the created package and one after commit. With
    // 3 assets and 2 files total is 7: the created package reports 1, the items take steps to 6,
    // and a committed export ends at 7. An item that is skipped does not advance steps, so the
    // last value then stays below total.
    const int total = asset_guids_.size() + file_paths_.size() + 2;
    int steps = 1;
    bool written = false;
    try {
        // Creating the package would empty that file before it is read.
        if (isExportedFile(file_path)) {
            warn(QT_TRANSLATE_NOOP("PackageExporter",
                                   "[Package Export] can't write into (%1), it is one of the exported files."),
                 file_path);
            // Refused before any temporary is made, so an existing target is left untouched.
            return false;
        }
        // The "[Package Export]" prefix is handed on for whatever mayWriteFile logs.
        if (!Korvane::mayWriteFile(file_path, LogPrefix))
            return false;
        // What an export that was killed left beside the file; one export writes it at a time.
        Korvane::FileReplacement::removeLeftovers(file_path);
        // The package is written whole beside the file and only then put in its place: a
        // failure, a cancel or a kill leaves the older file as it was.
        Korvane::FileReplacement replacement(file_path);
        if (!replacement.open()) {
            // The replacement's own error text becomes the failure reason.
            reportFailure(CannotOpen, file_path, replacement.errorString());
            return false;
        }
        // The commit happens only if the whole package was written and loads back from the
        // temporary path.
        written = write(file_path, replacement.temporaryPath(), total, steps, listener)
                  && commit(replacement, file_path);
        // The package's write error is reported only when nothing more specific was already
        // recorded and the user did not cancel, so a cancel leaves failureReason empty.
        if (!written && !listener->isInterrupted() && failure_reason_.isEmpty() && package_->writeError() != 0)
            reportFailure(CannotWrite, file_path, qt_error_string(package_->writeError()));
        // A package left unfinished writes nothing more; its temporary goes with the replacement.
        package_->discard();
        // Reset after discard, so a later export starts without this package.
        package_.reset();
    } catch (const std::bad_alloc &) {
        // Told on the stack, as memory has run out; the temporary went with the replacement.
        out_of_memory_ = true;
        // package_ is null when memory ran out in make_unique itself.
        if (package_)
            package_->discard();
        Korvane::Log::error("[Package Export] out of memory, the package is not written\n");
        return false;
    }
    // The last progress step is given only after a successful commit.
    if (written)
        listener->setValue(total, steps + 1);
    return written;
}

bool PackageExporter::write(const QString &file_path, const QString &temporary_path, int total, int &steps,
                            core::ProgressListener *listener)
{
    package_ = std::make_unique<Package>();
    // The chain stops at the first false. A false from setValue means the listener was
    // interrupted, and then no further item is written.
    return package_->create(temporary_path) && listener->setValue(total, steps)
           && export_assets(total, steps, listener) && export_files(total, steps, listener)
           && finish(file_path, temporary_path);
}

bool PackageExporter::commit(Korvane::FileReplacement &replacement, const QString &file_path)
{
    if (replacement.commit())
        return true;
    reportFailure(CannotWrite, file_path, replacement.errorString());
    return false;
}

void PackageExporter::reportFailure(const char *text, const QString &file_path, const QString &reason)
{
    // Kept for failureReason even after later failures have been logged; the last report wins.
    failure_reason_ = reason;
    QMessageLogger().warning().noquote()
        << QCoreApplication::translate("PackageExporter", text).arg(file_path, reason);
}

QString PackageExporter::failureReason() const
{
    // Running out of memory is reported with the system's ENOMEM text, because no reason could be
    // built when it happened.
    return out_of_memory_ ? qt_error_string(ENOMEM) : failure_reason_;
}

bool PackageExporter::isExportedFile(const QString &file_path) const
{
    // Canonical paths resolve links and "..", so the same file reached under another spelling
    // still matches. A target that does not exist yet gives an empty path.
    const QString target = QFileInfo(file_path).canonicalFilePath();
    // Nothing there yet, so it is none of the files to export.
    if (target.isEmpty())
        return false;
    const auto isTarget = [&target](const QString &path) {
        // Entries whose path is empty never match.
        return !path.isEmpty() && QFileInfo(path).canonicalFilePath() == target;
    };
    for (const Korvane::String &path : file_paths_) {
        if (isTarget(QString::fromUtf8(path.get(), int(path.size()))))
            return true;
    }
    const Korvane::HashMap<Korvane::KGUID, const deps::FileDependencies *> records = collect_assets();
    for (const Korvane::KGUID &guid : asset_guids_) {
        const deps::FileDependencies *record = records.value(guid, nullptr);
        // Both the asset file and its ".meta" are read during export, so writing over either would
        // empty it first.
        const QString asset_path = record ? fs::realPath(record->getFileId()) : QString();
        if (!asset_path.isEmpty() && (isTarget(asset_path) || isTarget(asset_path + QStringLiteral(".meta"))))
            return true;
    }
    return false;
}

bool PackageExporter::export_assets(int total, int &steps, core::ProgressListener *listener)
{
    // Built once per export; current_deps_ points into it through file_deps_, not into the map.
    const Korvane::HashMap<Korvane::KGUID, const deps::FileDependencies *> records = collect_assets();
    for (const Korvane::KGUID &guid : asset_guids_) {
        const deps::FileDependencies *record = records.value(guid, nullptr);
        if (!record) {
            warn(QT_TRANSLATE_NOOP("PackageExporter", "[Package Export] can't export (%1) asset."), guidPathText(guid));
            // In strict mode an asset without a record fails the export; otherwise it is skipped
            // without a progress step.
            if (error_mode_ == StrictErrorMode)
                return false;
            continue;
        }
        // write_asset reads this record while addByGuid runs, and it is cleared right after so
        // that no later callback sees a stale record.
        current_deps_ = record;
        addByGuid(record->getFileId(), true);
        current_deps_ = nullptr;
        // write_failed_ is set by write_asset when the package refused an asset; continuing would
        // leave entries that do not match the manifest.
        if (write_failed_ || !listener->setValue(total, ++steps))
            return false;
    }
    return true;
}

bool PackageExporter::export_files(int total, int &steps, core::ProgressListener *listener)
{
    const QDir project(project_path_);
    // One buffer is reused for every file, so it holds only the current file's bytes.
    Bytes data;
    for (const Korvane::String &file_path : file_paths_) {
        const QString path = QString::fromUtf8(file_path.get(), int(file_path.size()));
        const QString relative_path = project.relativeFilePath(path);
        // What an import would refuse, or the package cannot name, is not stored.
        const bool importable = isSafeRelativePath(relative_path);
        const bool storable = importable && Package::holdsFilePath(relative_path);
        if (!importable)
            warn(NotImportable, path);
        else if (!storable)
            warn(TooLongForPackage, path);
        if (storable && readForExport(path, data)) {
            // A refused write (the same file twice) adds no entry: the package stays whole. One
            // that the disk refused would leave the file out of a package that loads.
            if (!package_->writeFile(relative_path, data) && package_->writeError() != 0)
                return false;
            if (!listener->setValue(total, ++steps))
                return false;
        } else if (error_mode_ == StrictErrorMode) {
            return false;
        }
    }
    return true;
}

bool PackageExporter::finish(const QString &file_path, const QString &temporary_path)
{
    // The manifest goes in with close and the entry table when the archive goes; the file must
    // then load as an importer will load it.
    const bool closed = package_->close();
    // A fresh Package loads the temporary file, so the check sees the closed file on disk rather
    // than the writer's state.
    Package written;
    if (closed && written.load(temporary_path))
        return true;
    warn(QT_TRANSLATE_NOOP("PackageExporter", "[Package Export] can't finish (%1) file."), file_path);
    return false;
}

// An asset that lies inside a mounted package is not stored; only its path is kept, for
// packedPaths.
void PackageExporter::convertPackage(const QString &, const QString &virtual_path)
{
    packed_rel_paths_.insert(virtual_path);
}

void PackageExporter::onPackageWithGuid(const QString &abs_path, const QString &virtual_path, const Korvane::KGUID &,
                                        const QString &meta_abs_path, const QString &)
{
    write_asset(abs_path, virtual_path, meta_abs_path);
}

void PackageExporter::onPackageWithoutGuid(const QString &, const QString &)
{
    // The converter is not expected to report a package without a GUID for assets chosen by GUID.
    KORVANE_ASSERT_MSG(false, "[Package Export] Must not be here!");
}

void PackageExporter::onFileWithMeta(const QString &abs_path, const QString &virtual_path, const Korvane::KGUID &,
                                     const QString &meta_abs_path, const QString &)
{
    write_asset(abs_path, virtual_path, meta_abs_path);
}

// Stores one asset and its meta under the record in current_deps_. A path that is refused or a
// file that cannot be read is logged and skipped; only a refusal by the package sets
// write_failed_.
void PackageExporter::write_asset(const QString &asset_abs_path, const QString &asset_rel_path,
                                  const QString &meta_abs_path)
{
    SOFT_ASSERT(current_deps_);
    SOFT_ASSERT(!written_rel_paths_.contains(asset_rel_path));
    // The path is recorded before the checks, so the duplicate assertion also covers assets that
    // were skipped.
    written_rel_paths_.insert(asset_rel_path);
    if (!isSafeRelativePath(asset_rel_path)) {
        warn(NotImportable, asset_abs_path);
        return;
    }
    if (!Package::holdsAssetPath(asset_rel_path)) {
        warn(TooLongForPackage, asset_abs_path);
        return;
    }
    if (!readForExport(asset_abs_path, asset_data_)) {
        warn(CannotRead, asset_abs_path);
        return;
    }
    if (!readForExport(meta_abs_path, meta_data_)) {
        warn(CannotRead, meta_abs_path);
        return;
    }
    // A refused asset may leave its file's entry without its meta's: such a package would
    // not load, so the export stops.
    if (!package_->writeAssetAndMeta(asset_rel_path, current_deps_->getAssetId(), current_deps_->getRuntimeId(),
                                     current_deps_->getParent(), current_deps_->getDescendants().keys(),
                                     current_deps_->getUsed().keys(), asset_data_, meta_data_)) {
        warn(QT_TRANSLATE_NOOP("PackageExporter", "[Package Export] can't write (%1) asset."), asset_rel_path);
        write_failed_ = true;
    }
}

} // namespace pkg

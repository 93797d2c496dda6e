#pragma once

#include <build_tool_core/FileGuidConverter.h>
#include <packages/Package.h>

#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QString>

#include <cstdint>
#include <memory>

namespace core {
class ProgressListener;
} // namespace core

namespace Korvane {
class FileReplacement;
} // namespace Korvane

namespace pkg {

// Writes a chosen set of project assets (each with its ".meta" and the GUIDs of its dependency
// record) and plain project files into a new package file, reporting progress after each item.
// The package is written beside its file and takes its place only once it is whole, synced and
// loads back (Korvane::FileReplacement): an export that fails, is cancelled or is killed leaves
// a file that was there as it was. One exporter serves one export, on one job-queue worker.
class PackageExporter : public build::FileGuidConverter
{
public:
    // Error mode 1: an asset without a record or an unreadable plain file fails the export;
    // any other value: such an item is logged and left out.
    static constexpr int32_t StrictErrorMode = 1;

    // `file_paths`: plain files that QFile opens, stored relative to `project_path`.
    PackageExporter(Korvane::Vector<Korvane::KGUID> asset_guids, Korvane::Vector<Korvane::String> file_paths,
                    Korvane::Vector<deps::FileDependencies> file_deps, const QString &project_path, int32_t error_mode);
    ~PackageExporter() override;

    // True when the package at `file_path` was written whole and loads; otherwise a file that
    // was there keeps its bytes, and the temporaries of earlier exports that were killed are
    // gone. A target that is one of the files to export is refused. Memory that runs out fails
    // the export too, logged; it never throws.
    bool exportPackage(const QString &file_path, core::ProgressListener *listener);
    // Why the last export failed, in the system's words ("No space left on device"); empty when
    // it was cancelled or failed for a reason only the Console tells (an item, a refused path).
    QString failureReason() const;

    // The records of the assets that can be exported, by asset GUID: runtime records and those
    // of plain files are left out.
    Korvane::HashMap<Korvane::KGUID, const deps::FileDependencies *> collect_assets() const;

    // Data-relative paths of the assets passed over because their files lie inside a package
    // that the engine mounted.
    const Korvane::Hash<QString> &packedPaths() const { return packed_rel_paths_; }

    void convertPackage(const QString &abs_path, const QString &virtual_path) override;
    void onPackageWithGuid(const QString &abs_path, const QString &virtual_path, const Korvane::KGUID &guid,
                           const QString &meta_abs_path, const QString &meta_virtual_path) override;
    void onPackageWithoutGuid(const QString &abs_path, const QString &virtual_path) override;
    void onFileWithMeta(const QString &abs_path, const QString &virtual_path, const Korvane::KGUID &guid,
                        const QString &meta_abs_path, const QString &meta_virtual_path) override;

private:
    // The file at `file_path`, links resolved, is an exported asset, its ".meta" or a plain file.
    bool isExportedFile(const QString &file_path) const;
    void write_asset(const QString &asset_abs_path, const QString &asset_rel_path, const QString &meta_abs_path);
    bool export_assets(int total, int &steps, core::ProgressListener *listener);
    bool export_files(int total, int &steps, core::ProgressListener *listener);
    // Writes the whole package into `temporary_path`, the place of `file_path` until commit.
    bool write(const QString &file_path, const QString &temporary_path, int total, int &steps,
               core::ProgressListener *listener);
    // The finished package: its manifest and entry table written, and the file loads back.
    bool finish(const QString &file_path, const QString &temporary_path);
    bool commit(Korvane::FileReplacement &replacement, const QString &file_path);
    // Logs `text` (marked for translation) of `file_path` and `reason`, which the export keeps.
    void reportFailure(const char *text, const QString &file_path, const QString &reason);

    QString project_path_;
    Korvane::Vector<Korvane::KGUID> asset_guids_;
    Korvane::Vector<Korvane::String> file_paths_;
    Korvane::Vector<deps::FileDependencies> file_deps_;
    std::unique_ptr<Package> package_;
    const deps::FileDependencies *current_deps_ = nullptr;
    Bytes asset_data_;
    Bytes meta_data_;
    Korvane::Hash<QString> packed_rel_paths_;
    Korvane::Hash<QString> written_rel_paths_;
    int32_t error_mode_;
    // The package refused an asset: what it holds no longer matches its manifest.
    bool write_failed_ = false;
    QString failure_reason_;
    // Set where memory ran out, where the reason can't be made.
    bool out_of_memory_ = false;
};

} // namespace pkg

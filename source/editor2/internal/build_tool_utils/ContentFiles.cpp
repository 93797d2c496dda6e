/*
 * Receives FileGuidConverter callbacks for project files and records a copy pair (absolute source,
 * output_data_dir_ plus relative path) for each one that exists on disk. Files with a GUID also
 * get an entry in a GUID-to-relative-path list, which toJson turns into an object keyed by GUID
 * string. A file missing from disk is logged and gets neither a copy pair nor an entry. A package
 * is converted once per absolute path, and a GUID keeps the first path it was given.
 */
#include "ContentFiles.h"

#include <launcher_utils/BuildLog.h>

#include <editor_core/fs/FileUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFileSystemAssets.h>

#include <QFile>
#include <QJsonValue>

namespace build {

using Korvane::KGUID;

ContentFiles::ContentFiles(const QString &output_data_dir, FileList *files)
    : output_data_dir_(output_data_dir)
    , files_(files)
{
    // The trailing "/" is required because output paths are made by plain concatenation in
    // addFile.
    KORVANE_ASSERT(files_ && output_data_dir_.endsWith(QLatin1Char('/')));
}

QJsonObject ContentFiles::toJson() const
{
    QJsonObject object;
    for (const GuidsDbItem &item : guidsdb_items_)
        object.insert(QString::fromUtf8(item.file_guid.makeString().get()), item.rel_path);
    return object;
}

void ContentFiles::convertPackage(const QString &abs_path, const QString &virtual_path)
{
    // A package reached a second time is not converted or listed again.
    if (added_packages_.contains(abs_path))
        return;
    added_packages_.insert(abs_path);
    FileGuidConverter::convertPackage(abs_path, virtual_path);
}

void ContentFiles::onPackageWithGuid(const QString &abs_path, const QString &virtual_path, const KGUID &guid,
                                     const QString &, const QString &)
{
    addFileWithEntry(abs_path, virtual_path, guid);
}

void ContentFiles::onPackageWithoutGuid(const QString &abs_path, const QString &virtual_path)
{
    // The file is copied but gets no database entry.
    addFile(abs_path, virtual_path);
}

void ContentFiles::onFileWithMeta(const QString &abs_path, const QString &virtual_path, const KGUID &guid,
                                  const QString &, const QString &)
{
    addFileWithEntry(abs_path, virtual_path, guid);
}

void ContentFiles::onFileWithoutMeta(const QString &abs_path, const QString &virtual_path, const KGUID &guid)
{
    addFileWithEntry(abs_path, virtual_path, guid);
}

void ContentFiles::onRuntimeFile(const QString &abs_path, const QString &rel_path, const KGUID &guid,
                                 const QString &meta_abs_path, const QString &meta_rel_path)
{
    // A missing runtime file also keeps its source entry and its meta file out of the build.
    if (!addFile(abs_path, rel_path))
        return;
    // The file system knows an asset by two GUIDs; the database lists the source file by the one
    // its other entries use, the file GUID.
    const KGUID source = fs::convertToFileGuid(Korvane::FileSystemAssets::getAssetGUID(guid));
    // With no valid source, or a source that is the runtime GUID itself, the runtime is listed
    // under its own path. Otherwise the source's file GUID is listed with its virtual path.
    if (!source.isValid() || source == guid)
        addGuidsDbItem(rel_path, guid);
    else
        addGuidsDbItem(QString::fromUtf8(Korvane::FileSystem::getVirtualPath(source).get()), source);
    // The meta file is added last; if it is missing, that is only logged and the runtime file
    // stays in.
    addFile(meta_abs_path, meta_rel_path);
}

bool ContentFiles::addFile(const QString &abs_path, const QString &rel_path)
{
    // rel_path must be non-empty and relative, since it is appended to output_data_dir_.
    KORVANE_ASSERT(!rel_path.isEmpty() && !rel_path.startsWith(QLatin1Char('/')));
    if (!QFile::exists(abs_path)) {
        logWarning(tr("[Build Tool] The file is gone from the disk and stays out of the build:"), abs_path);
        return false;
    }
    files_->append(FilePair{abs_path, output_data_dir_ + rel_path});
    return true;
}

void ContentFiles::addGuidsDbItem(const QString &rel_path, const KGUID &file_guid)
{
    const auto added = added_guidsdb_items_.find(file_guid);
    if (added != added_guidsdb_items_.end()) {
        // The same GUID with the same path is a silent duplicate; a different path is logged and
        // dropped.
        if (added.value() != rel_path)
            logWarning(tr("[Build Tool] A GUID has two paths; the first is kept:"), added.value(), rel_path);
        return;
    }
    guidsdb_items_.append(GuidsDbItem{file_guid, rel_path});
    added_guidsdb_items_.insert(file_guid, rel_path);
}

void ContentFiles::addFileWithEntry(const QString &abs_path, const QString &rel_path, const KGUID &guid)
{
    if (addFile(abs_path, rel_path))
        addGuidsDbItem(rel_path, guid);
}

} // namespace build

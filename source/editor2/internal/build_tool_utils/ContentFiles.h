#pragma once

#include <build_tool_core/FileGuidConverter.h>
#include <build_tool_core/FilePair.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneVector.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

namespace build {

// The files of one build's content and its GUID database. Each GUID fed in becomes the files
// that carry it, appended to the caller's list under the output data folder, and an entry of
// the database: an ordinary file or a package under its own GUID, a runtime under the GUID and
// path of the file it was made from (its own when that is unknown). A runtime's ".meta" goes
// beside it; other metas stay out. A package reached through several GUIDs is listed once. One
// GUID has one entry, the first. Worker thread only.
class ContentFiles : public FileGuidConverter
{
    Q_DECLARE_TR_FUNCTIONS(ContentFiles)

public:
    // `output_data_dir` ends in "/"; `files` outlives the registry.
    ContentFiles(const QString &output_data_dir, FileList *files);

    // The database: GUID text to path relative to the data folder.
    QJsonObject toJson() const;

    void convertPackage(const QString &abs_path, const QString &virtual_path) override;
    void onPackageWithGuid(const QString &abs_path, const QString &virtual_path, const Korvane::KGUID &guid,
                           const QString &meta_abs_path, const QString &meta_virtual_path) override;
    void onPackageWithoutGuid(const QString &abs_path, const QString &virtual_path) override;
    void onFileWithMeta(const QString &abs_path, const QString &virtual_path, const Korvane::KGUID &guid,
                        const QString &meta_abs_path, const QString &meta_virtual_path) override;
    void onFileWithoutMeta(const QString &abs_path, const QString &virtual_path, const Korvane::KGUID &guid) override;
    void onRuntimeFile(const QString &abs_path, const QString &rel_path, const Korvane::KGUID &guid,
                       const QString &meta_abs_path, const QString &meta_rel_path) override;

private:
    struct GuidsDbItem
    {
        Korvane::KGUID file_guid;
        QString rel_path;
    };

    // False (warned) when the file is gone from disk: nothing is listed then.
    bool addFile(const QString &abs_path, const QString &rel_path);
    void addGuidsDbItem(const QString &rel_path, const Korvane::KGUID &file_guid);
    // A file and its entry under its own GUID.
    void addFileWithEntry(const QString &abs_path, const QString &rel_path, const Korvane::KGUID &guid);

    QString output_data_dir_;
    FileList *files_;
    Korvane::Vector<GuidsDbItem> guidsdb_items_;
    Korvane::HashMap<Korvane::KGUID, QString> added_guidsdb_items_;
    Korvane::Hash<QString> added_packages_;
};

} // namespace build

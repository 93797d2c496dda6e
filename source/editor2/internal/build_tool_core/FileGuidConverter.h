#pragma once

#include <korvane/KorvaneGUID.h>

#include <QString>

namespace build {

// Where the asset system keeps the engine-ready files it generates: a runtime file's absolute
// path holds it, and its path relative to the data folder begins right after its first "/".
extern const QString RUNTIMES_FOLDER;

// Turns the GUID of a project file into the file on disk that carries it and hands that file,
// with its paths and those of its ".meta" companion, to the hook of a derived class that fits
// it: a file inside a mounted package, an ordinary file of a mount or a runtime file. Holds no
// data. Virtual paths are relative to the data folder; meta paths are the file's paths + ".meta".
class FileGuidConverter
{
public:
    FileGuidConverter() = default;
    virtual ~FileGuidConverter() = default;
    FileGuidConverter(const FileGuidConverter &) = delete;
    FileGuidConverter &operator=(const FileGuidConverter &) = delete;

    // The one entry point for a GUID: the package that holds its file when there is one,
    // otherwise the file route (`as_file`) or the runtime route.
    void addByGuid(const Korvane::KGUID &guid, bool as_file);

    // The package file as a whole: with a GUID of its own to onPackageWithGuid, else to
    // onPackageWithoutGuid.
    virtual void convertPackage(const QString &abs_path, const QString &virtual_path);
    virtual void onPackageWithGuid(const QString &abs_path, const QString &virtual_path, const Korvane::KGUID &guid,
                                   const QString &meta_abs_path, const QString &meta_virtual_path);
    virtual void onPackageWithoutGuid(const QString &abs_path, const QString &virtual_path);

    // An ordinary file: to onFileWithMeta when its ".meta" exists, else to onFileWithoutMeta.
    virtual void convertFile(const Korvane::KGUID &guid);
    virtual void onFileWithMeta(const QString &abs_path, const QString &virtual_path, const Korvane::KGUID &guid,
                                const QString &meta_abs_path, const QString &meta_virtual_path);
    virtual void onFileWithoutMeta(const QString &abs_path, const QString &virtual_path, const Korvane::KGUID &guid);

    // A runtime file, its relative path beginning with ".runtimes/"; one outside every runtime
    // folder is skipped with a warning.
    virtual void convertRuntime(const Korvane::KGUID &guid);
    virtual void onRuntimeFile(const QString &abs_path, const QString &rel_path, const Korvane::KGUID &guid,
                               const QString &meta_abs_path, const QString &meta_rel_path);
};

} // namespace build

#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

#include <QString>

#include <cstdint>
#include <memory>

namespace Korvane {
class Json;
}

namespace pkg {

class PackageImpl;

// The buffer in which package entries are read and written.
using Bytes = Korvane::Vector<unsigned char, unsigned long long>;

// A package file (".zpackage"): assets with their ".meta" files, plain project files and the
// JSON manifest "meta" that describes them, stored as the entries of one archive. Entries are
// found by position (asset i: entries 2i and 2i + 1; plain file n: entry 2A + n; the
// manifest last), so every asset is written before the first plain file. No window, no
// thread: failures come back as results and lines in the engine log.
class Package
{
public:
    enum class Mode : int32_t {
        Closed = 0,
        // Loaded; the manifest entry is still in the archive.
        Read = 1,
        // Created, or a loaded package was changed; close writes a new manifest.
        Write = 2,
    };

    struct Asset
    {
        // "/data/" followed by the asset's path under the project's data folder.
        QString path;
        Korvane::KGUID id;
        Korvane::KGUID source_runtime_id;
        Korvane::KGUID parent;
        Korvane::Vector<Korvane::KGUID> descendants;
        Korvane::Vector<Korvane::KGUID> used;
    };

    Package();
    ~Package();
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    // Starts a new package file of manifest version 1.
    bool create(const QString &path);
    // Opens a package for reading; every refusal logs one warning and leaves the package closed.
    bool load(const QString &path);
    // Writes the manifest of a created or changed package and forgets the file; false when the
    // package was already closed or the manifest could not be written (memory too short for it
    // among the reasons: close never throws).
    bool close();
    // Forgets a created or changed package without writing anything more to its file: for a
    // file that is given up, which the caller removes.
    void discard();
    // The system's error (errno) of the last write to the file that failed since create or
    // load, 0 when none did; kept after close.
    int writeError() const;

    Mode getMode() const { return mode_; }

    int getNumAssets() const;
    const QString &getAssetPath(int num) const;
    const Korvane::KGUID &getAssetGUID(int num) const;
    const Korvane::KGUID &getSourceRuntimeGUID(int num) const;
    const Korvane::KGUID &getParentGUID(int num) const;
    const Korvane::Vector<Korvane::KGUID> &getDescendants(int num) const;
    const Korvane::Vector<Korvane::KGUID> &getUsedGUIDs(int num) const;
    unsigned long long getAssetSize(int num) const;
    unsigned long long getMetaSize(int num) const;
    // The engine version of the content: the manifest's, else the first asset's ".meta" one.
    QString getAssetVersion();
    // The version as it stands, possibly empty.
    QString getEngineVersion() const;

    int getNumFiles() const { return files_; }
    // The plain file's project-relative path (its entry name without "_/"), valid while the
    // package is open; empty, with a log line, for an entry name too short to hold one.
    const char *getFilePath(int num) const;
    unsigned long long getFileSize(int num) const;
    // The number of the plain file "_" + `path` (`path` begins with "/"), or -1.
    int getFileNumber(const QString &path) const;

    bool readAsset(int num, Bytes &bytes);
    bool readMeta(int num, Bytes &bytes);
    bool readFile(int num, Bytes &bytes);

    // Appends an asset and its ".meta"; `path` is taken under "/data/" unless it starts there.
    // Refused while the package holds plain files, whose positions must stay after the assets.
    bool writeAssetAndMeta(const QString &path, const Korvane::KGUID &id, const Korvane::KGUID &source_runtime_id,
                           const Korvane::KGUID &parent, Korvane::Vector<Korvane::KGUID> descendants,
                           Korvane::Vector<Korvane::KGUID> used, const Bytes &asset, const Bytes &meta);
    bool writeFile(const QString &path, const Bytes &bytes);
    bool writeFile(const QString &path, const void *data, unsigned long long size);
    // Whether the archive holds the entry names of an asset at `path` (its file's and its
    // meta's, as writeAssetAndMeta names them) / of a plain file at `path`: an archive's entry
    // names are short enough for every reader, and paths close to the package paths' own limit
    // are not.
    static bool holdsAssetPath(const QString &path);
    static bool holdsFilePath(const QString &path);

    // Removes a plain file; asset paths ("/data/...") are refused.
    bool removeFile(const QString &path);
    bool removeFile(int num);

private:
    // The record of asset `num`, after the mode and number checks named after `operation`.
    const Asset &assetRecord(int num, const char *operation) const;
    // The entry index of plain file `n`.
    int fileEntry(int n) const;
    // The number of the plain file whose entry is "_" + `path`, or -1.
    int findPlainFile(const QString &path) const;
    bool read_entry(int index, Bytes &bytes);
    bool write_entry(const QString &path, const void *data, unsigned long long size);
    bool remove_entry(int index);
    void remove_meta();
    // Forgets the archive and every record read or written.
    void forget();

    void parse_meta(const Korvane::Json &root);
    bool read_guid_array(const Korvane::Json &asset, const char *name, Korvane::Vector<Korvane::KGUID> &list);
    Korvane::Ptr<Korvane::Json> make_meta() const;
    QString get_asset_version();

    Mode mode_ = Mode::Closed;
    std::unique_ptr<PackageImpl> impl_;
    Korvane::Vector<Asset> assets_;
    int32_t files_ = 0;
    QString version_;
    QString path_;
    int32_t package_version_ = 1;
    int write_error_ = 0;
};

} // namespace pkg

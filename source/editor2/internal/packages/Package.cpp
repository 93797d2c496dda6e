/*
 * Reads and writes package archives in which entry 2k holds asset k, entry 2k+1 holds its meta,
 * the plain files follow, and the JSON manifest comes last; readers find everything by these
 * positions. A package is written by create, then writeAssetAndMeta for each asset, then writeFile
 * for each plain file, then close, which appends the manifest built by make_meta. load parses the
 * manifest with parse_meta and refuses an archive whose entry count or manifest position breaks
 * this layout. Changing a loaded package through write_entry or remove_entry drops its manifest
 * and turns it into a written package, so close writes a fresh manifest.
 */
#include <packages/Package.h>

#include <packages/archive/PackageImpl.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/fs/PathUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneJson.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneXml.h>

#include <QFile>

#include <cstdint>
#include <new>
#include <string>
#include <utility>

namespace pkg {

namespace {

// The manifest's entry; older packages named it "meta.json", which a reader looks for first.
constexpr const char *MetaEntry = "meta";
constexpr const char *MetaJsonEntry = "meta.json";

// Asset paths in package form begin with the data folder.
const QString DataPrefix = QStringLiteral("/data/");

// Manifest keys: the root holds the asset list, the plain-file count, the engine version and the
// package format version.
constexpr const char *AssetsKey = "assets";
constexpr const char *FilesKey = "files";
constexpr const char *VersionKey = "version";
constexpr const char *PackageVersionKey = "package_version";
constexpr const char *PathKey = "path";
constexpr const char *IdKey = "id";
// Stored only when it differs from "id"; a reader falls back to "id" when it is absent.
constexpr const char *SourceRuntimeIdKey = "source_runtime_id";
constexpr const char *ParentKey = "parent";
constexpr const char *DescendantsKey = "descendants";
constexpr const char *UsedKey = "used";

// The older manifest form kept asset paths without "/data/".
constexpr int32_t OldPackageVersion = 0;
// forget resets to this version, so every new package is written in the newest form, while a
// loaded package keeps its own.
constexpr int32_t LatestPackageVersion = 1;

std::unique_ptr<PackageImpl> makeArchive()
{
    return std::make_unique<PackageImpl>(nullptr, PACKAGE_COMPRESSION_ZLIB);
}

QString currentVersion()
{
    return QString::fromUtf8(Korvane::Engine::getVersion());
}

void writeGuid(Korvane::Json &object, const char *name, const Korvane::KGUID &guid)
{
    object.setString(name, guid.makeString().get());
}

void writeGuidArray(Korvane::Json &object, const char *name, const Korvane::Vector<Korvane::KGUID> &list)
{
    // An empty list writes no key. read_guid_array refuses an array with no children, so leaving
    // the key out is the only form an empty list can take.
    if (list.empty())
        return;
    const Korvane::Ptr<Korvane::Json> array = object.addChild(name);
    array->setArray();
    for (const Korvane::KGUID &guid : list) {
        KORVANE_ASSERT(guid.isValid());
        array->addChild(nullptr)->setString(guid.makeString().get());
    }
}

// An asset's path in package form: `path` under "/data/" unless it starts there.
QString assetPackagePath(const QString &path)
{
    // A path that already starts with "/data/" is kept unchanged, so applying this function twice
    // gives the same path.
    return path.startsWith(DataPrefix) ? path : core::appendPath(DataPrefix, path);
}

QString metaPackagePath(const QString &asset_package_path)
{
    return asset_package_path + QStringLiteral(".meta");
}

// The entry name of a package path: "_", then "/" unless the path begins with one, then the path.
QByteArray entryName(const QString &path)
{
    // Example: "/data/a.png" gives "_/data/a.png" and "notes.txt" gives "_/notes.txt", so a path
    // with or without its leading slash names the same entry.
    QByteArray name("_");
    if (!path.startsWith(QLatin1Char('/')))
        name += '/';
    return name + path.toUtf8();
}

bool fitsEntryName(const QString &path)
{
    // PACKAGE_MAX_NAME_LENGTH bounds the UTF-8 byte length of the whole entry name, including the
    // leading "_" and "/".
    return entryName(path).size() <= PACKAGE_MAX_NAME_LENGTH;
}

// The manifest's path of a record: version 0 kept paths without the "/data/" prefix.
QByteArray manifestPath(const QString &path, int32_t package_version)
{
    // Example: a version 0 package writes "/data/tex/a.png" as "tex/a.png", and parse_meta
    // restores the prefix when reading it.
    if (package_version == OldPackageVersion && path.startsWith(DataPrefix))
        return path.mid(DataPrefix.size()).toUtf8();
    return path.toUtf8();
}

} // namespace

Package::Package() = default;

Package::~Package()
{
    // A package still open for writing gets its manifest written here.
    close();
}

bool Package::create(const QString &path)
{
    KORVANE_ASSERT_MSG(mode_ == Mode::Closed, "Package::create(): package is not closed");
    impl_ = makeArchive();
    write_error_ = 0;
    if (!impl_->create(path.toUtf8().constData())) {
        // The archive's write error is kept so that writeError can report it after the archive is
        // dropped.
        write_error_ = impl_->writeError();
        impl_.reset();
        return false;
    }
    mode_ = Mode::Write;
    path_ = path;
    return true;
}

bool Package::load(const QString &path)
{
    KORVANE_ASSERT_MSG(mode_ == Mode::Closed, "Package::load(): package is not closed");
    impl_ = makeArchive();
    write_error_ = 0;
    if (!impl_->load(path.toUtf8().constData())) {
        // The mode is still Closed here, so close writes no manifest; it only drops the archive
        // and resets the state.
        close();
        return false;
    }

    // Each refusal logs its warning, closes the archive, resets all manifest state and makes load
    // return false.
    const auto refuse = [this](const char *warning) {
        Korvane::Log::warning("%s", warning);
        close();
        return false;
    };

    int manifest = impl_->findFile(MetaJsonEntry);
    if (manifest < 0)
        manifest = impl_->findFile(MetaEntry);
    // A manifest at entry 0 is refused too, so a package must hold at least one asset or plain
    // file; an empty manifest is refused as well.
    if (manifest <= 0 || impl_->getFileSize(manifest) == 0)
        return refuse("Package::load(): package doesn't have meta information.\n");

    Bytes text;
    if (!read_entry(manifest, text))
        return refuse("Package::load(): meta information cannot be read.\n");

    const Korvane::Ptr<Korvane::Json> root = Korvane::Json::create();
    if (!root->parse(reinterpret_cast<const char *>(text.begin()), static_cast<long long>(text.size())))
        return refuse("Package::load(): package has a bad format of meta information.\n");

    parse_meta(*root.get());

    // The cast turns a negative version into a huge number, so -1 is refused together with any
    // version above 1.
    if (uint32_t(package_version_) > uint32_t(LatestPackageVersion))
        return refuse("Package::load(): unknown package version.\n");
    // The manifest must close the archive: assets and plain files are found by position, so
    // anything after it would shift them. A negative file count could balance surplus entries.
    const int64_t expected = 2 * int64_t(assets_.size()) + int64_t(files_) + 1;
    // Example: 3 assets and 2 plain files need 9 entries, with the manifest at entry 8.
    if (files_ < 0 || impl_->getNumFiles() != expected || manifest != impl_->getNumFiles() - 1)
        return refuse("Package::load(): package has a wrong meta information.\n");

    path_ = path;
    mode_ = Mode::Read;
    // Without a "version" key, the version is taken from the first asset's meta.
    if (version_.isEmpty())
        version_ = get_asset_version();
    return true;
}

bool Package::close()
{
    // Closing a package that is already closed returns false; closing a read package returns true.
    bool result = mode_ != Mode::Closed;
    // Also called by the destructor, where nothing may leave: a manifest that memory has no room
    // for is logged, and the package does not load.
    try {
        // A caller may have removed the file after a failure: then there is nothing to finish.
        if (mode_ == Mode::Write && QFile::exists(path_)) {
            // The manifest is built from the current records and file count, then appended as the
            // last entry.
            const Korvane::String text = make_meta()->getFormattedSubTree();
            result = impl_->writeFile(MetaEntry, text.get(), static_cast<unsigned long long>(text.size()));
        }
    } catch (const std::bad_alloc &) {
        Korvane::Log::error("Package: can't write the manifest: out of memory\n");
        result = false;
    }
    if (impl_) {
        impl_->close();
        // Saved before forget drops the archive, so that writeError still answers after close.
        write_error_ = impl_->writeError();
    }
    forget();
    return result;
}

void Package::discard()
{
    // No manifest is written, unlike close.
    if (impl_)
        impl_->discard();
    forget();
}

int Package::writeError() const
{
    // While the package is open, the archive reports the error; after close or a failed create,
    // the kept value does.
    return impl_ ? impl_->writeError() : write_error_;
}

void Package::forget()
{
    mode_ = Mode::Closed;
    impl_.reset();
    assets_.clear();
    files_ = 0;
    version_.clear();
    path_.clear();
    // A new package is written in the latest form unless load reads a different one.
    package_version_ = LatestPackageVersion;
}

// Checks both that the package is open and that num indexes an asset, and puts the caller's name
// in the messages.
const Package::Asset &Package::assetRecord(int num, const char *operation) const
{
    KORVANE_ASSERT_MSG(mode_ != Mode::Closed,
                       (std::string("Package::") + operation + "(): package is not initialized").c_str());
    KORVANE_ASSERT_MSG(num >= 0 && num < assets_.size(),
                       (std::string("Package::") + operation + "(): bad file number").c_str());
    return assets_[size_t(num)];
}

int Package::getNumAssets() const
{
    KORVANE_ASSERT_MSG(mode_ != Mode::Closed, "Package::getNumAssets(): package is not initialized");
    return assets_.size();
}

const QString &Package::getAssetPath(int num) const
{
    return assetRecord(num, "getAssetPath").path;
}

const Korvane::KGUID &Package::getAssetGUID(int num) const
{
    return assetRecord(num, "getAssetGUID").id;
}

const Korvane::KGUID &Package::getSourceRuntimeGUID(int num) const
{
    return assetRecord(num, "getSourceRuntimeGUID").source_runtime_id;
}

const Korvane::KGUID &Package::getParentGUID(int num) const
{
    return assetRecord(num, "getParentGUID").parent;
}

const Korvane::Vector<Korvane::KGUID> &Package::getDescendants(int num) const
{
    return assetRecord(num, "getDescendants").descendants;
}

const Korvane::Vector<Korvane::KGUID> &Package::getUsedGUIDs(int num) const
{
    return assetRecord(num, "getUsedGUIDs").used;
}

unsigned long long Package::getAssetSize(int num) const
{
    // Called only for its checks; the asset's data is at entry 2 * num.
    assetRecord(num, "getAssetSize");
    return impl_->getFileSize(2 * num);
}

unsigned long long Package::getMetaSize(int num) const
{
    assetRecord(num, "getMetaSize");
    return impl_->getFileSize(2 * num + 1);
}

QString Package::getAssetVersion()
{
    KORVANE_ASSERT_MSG(mode_ != Mode::Closed, "Package::getAssetVersion(): package is not initialized");
    // Filled lazily from the first asset's meta. An empty result from an unreadable meta makes the
    // next call try again.
    if (version_.isEmpty())
        version_ = get_asset_version();
    return version_;
}

QString Package::getEngineVersion() const
{
    KORVANE_ASSERT_MSG(mode_ != Mode::Closed, "Package::getEngineVersion(): package is not initialized");
    // Unlike getAssetVersion, this never fills in an empty version.
    return version_;
}

int Package::fileEntry(int n) const
{
    KORVANE_ASSERT(n < files_);
    KORVANE_ASSERT(n >= 0);
    // Example: with 3 assets, plain file 0 is entry 6.
    return 2 * assets_.size() + n;
}

const char *Package::getFilePath(int num) const
{
    const int entry = fileEntry(num);
    // The tail is empty when the name holds nothing past "_/": never read beyond a short name.
    const char *path = impl_->getFileNameTail(entry, 2);
    if (!*path)
        Korvane::Log::warning("Package::getFilePath(): entry \"%s\" holds no file path.\n", impl_->getFileName(entry));
    return path;
}

unsigned long long Package::getFileSize(int num) const
{
    return impl_->getFileSize(fileEntry(num));
}

int Package::getFileNumber(const QString &path) const
{
    return findPlainFile(path);
}

int Package::findPlainFile(const QString &path) const
{
    if (!impl_)
        return -1;
    // The name is "_" followed by the path exactly as given; no "/" is added.
    const int entry = impl_->findFile(("_" + path).toUtf8().constData());
    // Only entries between the assets and the manifest are plain files.
    const int num = entry - 2 * assets_.size();
    // Example: with 2 assets and 3 plain files, entry 5 gives number 1, while entries 0 to 3 and
    // the manifest at entry 7 give -1.
    return entry >= 0 && num >= 0 && num < files_ ? num : -1;
}

bool Package::read_entry(int index, Bytes &bytes)
{
    const unsigned long long size = impl_->getFileSize(index);
    bytes.clear();
    // The buffer takes the entry's full size before the read fills it, and keeps that size if the
    // read fails.
    bytes.resize(size);
    return impl_->readFile(index, bytes.begin(), size);
}

bool Package::readAsset(int num, Bytes &bytes)
{
    KORVANE_ASSERT_MSG(mode_ != Mode::Closed, "Package::readAsset: package is not opened");
    KORVANE_ASSERT_MSG(num >= 0 && num < assets_.size(), "Package::readAsset(): bad file number");
    return read_entry(2 * num, bytes);
}

bool Package::readMeta(int num, Bytes &bytes)
{
    KORVANE_ASSERT_MSG(mode_ != Mode::Closed, "Package::readMeta: package is not opened");
    KORVANE_ASSERT_MSG(num >= 0 && num < assets_.size(), "Package::readMeta(): bad file number");
    return read_entry(2 * num + 1, bytes);
}

bool Package::readFile(int num, Bytes &bytes)
{
    return read_entry(fileEntry(num), bytes);
}

bool Package::writeAssetAndMeta(const QString &path, const Korvane::KGUID &id, const Korvane::KGUID &source_runtime_id,
                                const Korvane::KGUID &parent, Korvane::Vector<Korvane::KGUID> descendants,
                                Korvane::Vector<Korvane::KGUID> used, const Bytes &asset, const Bytes &meta)
{
    KORVANE_ASSERT_MSG(mode_ != Mode::Closed, "Package::writeAssetAndMeta: package is not opened");
    // Appended after plain files, the asset's entries would take their positions.
    if (files_ > 0) {
        Korvane::Log::warning("Package::writeAssetAndMeta(): assets cannot be added after plain files.\n");
        return false;
    }
    // The path is put in package form before both the entry names and the record use it, so the
    // manifest agrees with the archive.
    const QString package_path = assetPackagePath(path);
    if (!write_entry(package_path, asset.begin(), asset.size())
        || !write_entry(metaPackagePath(package_path), meta.begin(), meta.size()))
        return false;
    // The record is appended only after both entries are written; descendants and used are moved
    // in because they are taken by value.
    assets_.append(Asset{package_path, id, source_runtime_id, parent, std::move(descendants), std::move(used)});
    return true;
}

bool Package::writeFile(const QString &path, const Bytes &bytes)
{
    return writeFile(path, bytes.begin(), bytes.size());
}

bool Package::writeFile(const QString &path, const void *data, unsigned long long size)
{
    KORVANE_ASSERT_MSG(mode_ != Mode::Closed, "Package::writeFile: package is not opened");
    if (!write_entry(path, data, size))
        return false;
    // files_ counts the plain entries written, which fixes their positions and the count stored in
    // the manifest.
    ++files_;
    return true;
}

bool Package::holdsAssetPath(const QString &path)
{
    const QString package_path = assetPackagePath(path);
    // Both the asset's entry name and its meta's entry name must fit; the meta name is five bytes
    // longer.
    return fitsEntryName(package_path) && fitsEntryName(metaPackagePath(package_path));
}

bool Package::holdsFilePath(const QString &path)
{
    return fitsEntryName(path);
}

bool Package::write_entry(const QString &path, const void *data, unsigned long long size)
{
    if (!impl_->writeFile(entryName(path).constData(), data, size))
        return false;
    // In a loaded package, the first change drops the manifest, so close writes one that matches
    // the new contents.
    remove_meta();
    return true;
}

bool Package::removeFile(const QString &path)
{
    KORVANE_ASSERT_MSG(mode_ != Mode::Closed, "Package::removeFile: package is not opened");
    // Asset entries are refused here; only plain files can be removed.
    if (path.startsWith(DataPrefix)) {
        Korvane::Log::warning("Package::removeFile(): assets removing is not supported.\n");
        return false;
    }
    const int num = findPlainFile(path);
    // Plain file number num lies at entry 2 * assets + num.
    return num >= 0 && remove_entry(2 * assets_.size() + num);
}

bool Package::removeFile(int num)
{
    KORVANE_ASSERT_MSG(mode_ != Mode::Closed, "Package::removeFile: package is not opened");
    KORVANE_ASSERT(num >= 0 && num < files_);
    return remove_entry(2 * assets_.size() + num);
}

bool Package::remove_entry(int index)
{
    if (!impl_->removeFile(index))
        return false;
    // The count shrinks along with the archive, so the manifest written at close agrees with it.
    --files_;
    remove_meta();
    return true;
}

void Package::remove_meta()
{
    // A written package has no manifest yet; only a loaded package holds one to drop.
    if (mode_ != Mode::Read)
        return;
    int manifest = impl_->findFile(MetaEntry);
    if (manifest < 0)
        manifest = impl_->findFile(MetaJsonEntry);
    KORVANE_ASSERT(manifest > 0);
    // A failed removal is logged by the archive; the package still becomes a written one, and
    // close then reports the second manifest that the archive refuses.
    impl_->removeFile(manifest);
    mode_ = Mode::Write;
}

void Package::parse_meta(const Korvane::Json &root)
{
    assets_.clear();
    files_ = 0;
    version_.clear();
    // A manifest without "package_version" is version 0, whose paths lack "/data/".
    package_version_ = root.getInt(PackageVersionKey, OldPackageVersion);

    const Korvane::Ptr<Korvane::Json> assets = root.getChild(AssetsKey);
    // An early return leaves the asset list cut short and files_ at 0; load then compares that
    // with the archive's entry count and refuses what does not match.
    if (!assets) {
        Korvane::Log::error("Package::load(): '%s' element is missing.\n", AssetsKey);
        return;
    }
    assets_.reserve(size_t(assets->getNumChildren()));
    for (int i = 0; i < assets->getNumChildren(); ++i) {
        const Korvane::Ptr<Korvane::Json> child = assets->getChild(i);
        Korvane::String path(child->getString(PathKey));
        if (path.empty()) {
            Korvane::Log::warning("Package::load(): '%s' element is missing or empty.\n", PathKey);
            return;
        }
        // A version 0 path gets the "/data/" prefix that newer manifests store.
        if (package_version_ == OldPackageVersion)
            path = Korvane::String::joinPaths("/data/", path.get());

        Asset record;
        record.path = QString::fromUtf8(path.get(), path.size());
        // A record without "id" keeps only its path; make_meta writes back the path alone when the
        // id is not valid.
        if (!child->getChild(IdKey)) {
            assets_.append(std::move(record));
            continue;
        }
        record.id = Korvane::KGUID::fromString(child->getString(IdKey));
        if (!record.id.isValid()) {
            Korvane::Log::error("Package::load(): '%s' element is not a KGUID.\n", IdKey);
            return;
        }
        const Korvane::KGUID source = Korvane::KGUID::fromString(child->getString(SourceRuntimeIdKey));
        // An absent or broken source runtime id means the asset's own id, which matches make_meta
        // leaving the key out when the two are equal.
        record.source_runtime_id = source.isValid() ? source : record.id;
        // The parent may stay invalid, in which case make_meta leaves it out.
        record.parent = Korvane::KGUID::fromString(child->getString(ParentKey));
        if (!read_guid_array(*child.get(), DescendantsKey, record.descendants)
            || !read_guid_array(*child.get(), UsedKey, record.used))
            return;
        assets_.append(std::move(record));
    }
    // Read only after every asset record has been parsed.
    files_ = root.getInt(FilesKey);
    if (const Korvane::Ptr<Korvane::Json> version = root.getChild(VersionKey))
        version_ = QString::fromUtf8(version->getString());
}

bool Package::read_guid_array(const Korvane::Json &asset, const char *name, Korvane::Vector<Korvane::KGUID> &list)
{
    const Korvane::Ptr<Korvane::Json> array = asset.getChild(name);
    if (!array)
        return true;
    // An element with no children is refused, because the writer leaves out empty lists.
    if (array->getNumChildren() == 0) {
        Korvane::Log::error("Package::load(): '%s' element is not an array.\n", name);
        return false;
    }
    list.reserve(size_t(array->getNumChildren()));
    for (int i = 0; i < array->getNumChildren(); ++i) {
        const Korvane::KGUID guid = Korvane::KGUID::fromString(array->getChild(i)->getString());
        // The writer stores valid GUIDs only; anything else is read as a broken "id" is.
        if (!guid.isValid()) {
            Korvane::Log::error("Package::load(): '%s' element is not a KGUID.\n", name);
            return false;
        }
        list.append(guid);
    }
    return true;
}

Korvane::Ptr<Korvane::Json> Package::make_meta() const
{
    const Korvane::Ptr<Korvane::Json> root = Korvane::Json::create();
    const Korvane::Ptr<Korvane::Json> assets = root->addChild(AssetsKey);
    assets->setArray();
    for (const Asset &record : assets_) {
        const Korvane::Ptr<Korvane::Json> object = assets->addChild(nullptr);
        object->setObject();
        object->setString(PathKey, manifestPath(record.path, package_version_).constData());
        if (!record.id.isValid())
            continue;
        writeGuid(*object.get(), IdKey, record.id);
        if (record.source_runtime_id != record.id)
            writeGuid(*object.get(), SourceRuntimeIdKey, record.source_runtime_id);
        if (record.parent.isValid())
            writeGuid(*object.get(), ParentKey, record.parent);
        writeGuidArray(*object.get(), DescendantsKey, record.descendants);
        writeGuidArray(*object.get(), UsedKey, record.used);
    }
    root->setInt(FilesKey, files_);
    // A package that never got a version, such as a new one, records the running engine's version.
    root->setString(VersionKey, version_.isEmpty() ? Korvane::Engine::getVersion() : version_.toUtf8().constData());
    root->setInt(PackageVersionKey, package_version_);
    return root;
}

QString Package::get_asset_version()
{
    // Entry 1 is the first asset's meta; with no assets or an empty meta, the running engine's
    // version is used.
    if (assets_.empty() || impl_->getFileSize(1) == 0)
        return currentVersion();
    Bytes text;
    // An unreadable meta gives an empty version, which getAssetVersion tries again later.
    if (!read_entry(1, text))
        return QString();
    const Korvane::Ptr<Korvane::Xml> xml = Korvane::Xml::create();
    as::Asset asset;
    // A meta that is not XML, or not an asset's, falls back to the running engine's version.
    if (!xml->parse(reinterpret_cast<const char *>(text.begin()), static_cast<long long>(text.size()))
        || !asset.readXML(*xml.get()))
        return currentVersion();
    return asset.getVersion();
}

} // namespace pkg

/*
 * Finds the runtime files in the ".runtimes" folders of the writable mounts and sorts them by
 * whether anything still references their GUID. The constructor first gathers every used or lost
 * GUID from the dependency records into users_: per node when a file carries a nodes property,
 * otherwise for the file as a whole with node 0. It then scans each mount's two-character
 * subfolders, pairing each runtime with its meta from one listing. Files whose GUID
 * FileSystemAssets still reports as a runtime are skipped; the rest go to referenced_ or
 * unreferenced_. Deletion is left to removeUnreferenced, removeRuntime and removeEmptyRuntimeDirs.
 */
#include <cleaner/runtimes/Runtimes.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFileSystemAssets.h>
#include <korvane/KorvaneLog.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstring>
#include <utility>

namespace cleaner {

namespace {

const QString RuntimesFolder = QStringLiteral(".runtimes");
const QString MetaSuffix = QStringLiteral(".meta");

// Two characters, each a digit or a lower-case Latin letter.
bool isRuntimeDirName(const QString &name)
{
    if (name.size() != 2)
        return false;
    // For example, "0f" passes, while "0F" (upper case) and "abc" (length) fail.
    for (const QChar c : name) {
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            return false;
    }
    return true;
}

// The mounts whose runtimes are ours to clean, each once: the listed ones in order, then the
// root mount unless it is listed already.
Korvane::Vector<Korvane::Ptr<Korvane::FileSystemMount>> writableMounts()
{
    Korvane::Vector<Korvane::Ptr<Korvane::FileSystemMount>> listed;
    Korvane::FileSystem::getMounts(listed);
    const Korvane::Ptr<Korvane::FileSystemMount> root = Korvane::FileSystem::getRootMount();
    bool root_listed = false;
    // The root mount is matched by pointer, then appended last only when it exists and was not
    // listed.
    for (const Korvane::Ptr<Korvane::FileSystemMount> &mount : listed)
        root_listed = root_listed || (!root.isNull() && mount.get() == root.get());
    if (!root_listed && !root.isNull())
        listed.append(root);
    Korvane::Vector<Korvane::Ptr<Korvane::FileSystemMount>> writable;
    for (const Korvane::Ptr<Korvane::FileSystemMount> &mount : listed) {
        // Read-only mounts are dropped here, so nothing below scans or deletes in them.
        if (mount->getAccess() != Korvane::FileSystemMount::ReadOnly)
            writable.append(mount);
    }
    return writable;
}

QString runtimesFolderOf(const Korvane::Ptr<Korvane::FileSystemMount> &mount)
{
    return QDir(QString::fromUtf8(mount->getDataPath())).filePath(RuntimesFolder);
}

// The mount's runtimes folder, when it has one of its own. A link in its place leads to a
// folder the index never walks, where every runtime would look lost: it is not entered.
bool enterRuntimesFolder(const Korvane::Ptr<Korvane::FileSystemMount> &mount, QDir &folder)
{
    const QString path = runtimesFolderOf(mount);
    folder = QDir(path);
    // The link test comes first because exists() would follow a link to its target.
    return !QFileInfo(path).isSymLink() && folder.exists();
}

QStringList subfolderNames(const QDir &folder)
{
    // NoSymLinks also skips linked subfolders, for the same reason as enterRuntimesFolder; the
    // order is the listing's own.
    return folder.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::NoSort);
}

// The GUID a runtime file is named by; false when its base name is no GUID text.
bool runtimeGuidOf(const Korvane::String &path, Korvane::KGUID &guid)
{
    // The name is stripped of its folder and extension, e.g. ".../ab/<guid>.ext" becomes "<guid>"
    // before parsing.
    return guid.setString(Korvane::String::removeExtension(Korvane::String::basename(path.get()).get()).get());
}

void removeRuntimeDirIfEmpty(const QString &path)
{
    const Korvane::Ptr<Korvane::Dir> dir = Korvane::Dir::create();
    const QByteArray utf8 = path.toUtf8();
    // Removed only when it holds no files and no subfolders. The name is copied before the handle
    // is closed, and rmdir runs after the close.
    if (dir->open(utf8.constData()) && dir->getNumFiles() + dir->getNumDirs() == 0) {
        const Korvane::StringStack<256> name(dir->getName());
        dir->close();
        Korvane::Dir::rmdir(name.get());
        return;
    }
    // The handle is also closed when opening failed or the folder had content.
    dir->close();
}

} // namespace

RuntimeUser::RuntimeUser(const deps::FileDependencies &file, int node_id, Korvane::String node_name)
    : asset(file.getAssetId())
    , node_id(node_id)
    , node_name(std::move(node_name))
{
}

Runtimes::Runtimes(const Korvane::Vector<deps::FileDependencies> &files)
{
    for (const deps::FileDependencies &file : files) {
        // Records with no valid asset id add no users, so their references never make a runtime
        // count as referenced.
        if (!file.getAssetId().isValid())
            continue;
        // Files with a nodes property are counted per node, and the continue keeps their
        // file-level lists from being counted a second time.
        const QVariant nodes = file.getProperties().value(deps::FileDependencies::NodesProperty);
        if (nodes.isValid()) {
            for (const deps::NodeDependencies &node : nodes.value<deps::NodeDependenciesHierarchy>()) {
                // Used and lost GUIDs both count: any reference puts a runtime among the
                // referenced ones.
                for (const Korvane::KGUID &guid : node.used)
                    users_[guid].append(RuntimeUser(file, node.id, node.name));
                for (const Korvane::KGUID &guid : node.lost)
                    users_[guid].append(RuntimeUser(file, node.id, node.name));
            }
            continue;
        }
        for (const Korvane::KGUID &guid : file.getUsed())
            users_[guid].append(RuntimeUser(file, 0, Korvane::String()));
        for (const Korvane::KGUID &guid : file.getLost())
            users_[guid].append(RuntimeUser(file, 0, Korvane::String()));
    }
    // The scan runs after users_ is complete, since addRuntimeFile sorts each file by looking up
    // users_.
    for (const Korvane::Ptr<Korvane::FileSystemMount> &mount : writableMounts())
        scanMount(mount);
}

Korvane::Vector<LostRuntime> Runtimes::lostRuntimes() const
{
    Korvane::Vector<LostRuntime> lost;
    lost.reserve(referenced_.size());
    for (const Korvane::String &path : referenced_) {
        Korvane::KGUID guid;
        // Its result can be ignored: each path in referenced_ already parsed in addRuntimeFile.
        runtimeGuidOf(path, guid);
        lost.append(LostRuntime{path, users_.value(guid)});
    }
    return lost;
}

void Runtimes::removeUnreferenced()
{
    // With nothing to delete, nothing is logged.
    if (unreferenced_.empty())
        return;
    for (const Korvane::String &path : unreferenced_)
        removeRuntime(path);
    // The count is the size of the list, failures included; each failure was already logged by
    // removeRuntime.
    Korvane::Log::message("Cleaner: removed %d lost runtimes.\n", int(unreferenced_.size()));
}

void Runtimes::scanMount(const Korvane::Ptr<Korvane::FileSystemMount> &mount)
{
    QDir runtimes;
    if (!enterRuntimesFolder(mount, runtimes)) {
        const QString path = runtimesFolderOf(mount);
        // Only the link case is worth a warning; a mount without a runtimes folder is skipped
        // silently.
        if (QFileInfo(path).isSymLink())
            Korvane::Log::warning("Cleaner: %s is a link, the runtimes it leads to are left alone\n", qUtf8Printable(path));
        return;
    }
    for (const QString &name : subfolderNames(runtimes)) {
        if (isRuntimeDirName(name))
            scanFolder(runtimes.absoluteFilePath(name));
        else
            Korvane::Log::error("Unexpected directory name %s in %s\n", name.toUtf8().constData(), mount->getDataPath());
    }
}

void Runtimes::scanFolder(const QString &path)
{
    const QDir folder(path);
    // Files only: the subfolders were handled by scanMount.
    const QStringList names = folder.entryList(QDir::Files, QDir::NoSort);
    QSet<QString> unique;
    unique.reserve(names.size());
    for (const QString &name : names)
        unique.insert(name);
    // Whether a runtime has its meta, or a meta its runtime, is read from the listing: one
    // look at the disk per folder, not one per file.
    for (const QString &name : unique) {
        const QString file_path = folder.absoluteFilePath(name);
        // A runtime "X" counts as having a meta when "X.meta" is in the same listing.
        if (!name.endsWith(MetaSuffix)) {
            addRuntimeFile(file_path, unique.contains(name + MetaSuffix));
            continue;
        }
        KORVANE_ASSERT(file_path.size() > 5 && "filepath.size() > 5");
        // "X.meta" minus its five-character suffix gives "X". A meta without its runtime is
        // deleted during the scan itself.
        if (!unique.contains(name.left(name.size() - MetaSuffix.size()))) {
            Korvane::Log::error("Meta file without runtime %s\n", file_path.toUtf8().constData());
            Korvane::Dir::remove(file_path.toUtf8().constData());
        }
    }
}

void Runtimes::addRuntimeFile(const QString &path, bool has_meta)
{
    const QByteArray utf8 = path.toUtf8();
    const Korvane::String runtime_path(utf8.constData(), utf8.size());
    Korvane::KGUID guid;
    // A file not named by a GUID is no runtime: no asset could own it and nothing could name
    // it, so it would count as lost and be deleted unasked.
    if (!runtimeGuidOf(runtime_path, guid) || !guid.isValid()) {
        Korvane::Log::warning("Cleaner: %s is not named by a runtime GUID, left alone\n", utf8.constData());
        return;
    }
    if (!has_meta)
        Korvane::Log::error("Runtime file without meta %s\n", utf8.constData());
    // A GUID the asset file system still knows as a runtime is owned, so it goes in neither list.
    if (Korvane::FileSystemAssets::isRuntime(guid))
        return;
    // Any recorded user makes the file referenced; with no users at all it is unreferenced and
    // removeUnreferenced may delete it.
    if (users_.contains(guid))
        referenced_.append(runtime_path);
    else
        unreferenced_.append(runtime_path);
}

void removeRuntime(const Korvane::String &path)
{
    // The meta is tried only once the runtime is gone, so a runtime that can't be removed keeps
    // its meta.
    if (!Korvane::Dir::remove(path.get())) {
        Korvane::Log::error("Can't remove runtime %s\n", path.get());
        return;
    }
    // The meta path is the runtime path plus ".meta", the same pairing scanFolder uses.
    const Korvane::String meta = Korvane::String(path).append(".meta");
    if (!Korvane::Dir::remove(meta.get()))
        Korvane::Log::error("Can't remove runtime metafile %s\n", path.get());
}

void removeEmptyRuntimeDirs()
{
    for (const Korvane::Ptr<Korvane::FileSystemMount> &mount : writableMounts()) {
        QDir runtimes;
        // The same link and existence rule as the scan, so linked folders are never emptied here
        // either.
        if (!enterRuntimesFolder(mount, runtimes))
            continue;
        for (const QString &name : subfolderNames(runtimes)) {
            if (isRuntimeDirName(name))
                removeRuntimeDirIfEmpty(runtimes.absoluteFilePath(name));
        }
    }
}

} // namespace cleaner

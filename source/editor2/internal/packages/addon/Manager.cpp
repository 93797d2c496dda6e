/*
 * Reads the meta files of installed add-ons from the project's meta folder and resolves each
 * listed entry against the asset manager or the project folder. It also removes or unlinks add-ons
 * by their meta file name. loadMeta marks every entry Checked, and Present when it still exists.
 * removeAddon uses those marks to count how many add-ons list each present entry, and deletes only
 * what no other add-on lists: first assets, then files, then emptied folders, then the meta file.
 * Plug-in libraries are recognised by their suffixes and unloaded from the engine or the editor
 * before their files are deleted.
 */
#include <packages/addon/Manager.h>

#include <packages/addon/MetaPaths.h>

#include <build_tool_core/DiskPath.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/plugins/PluginManager.h>

#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvanePlugin.h>
#include <korvane/KorvaneQt.h>

#include <algorithm>
#include <cstring>

namespace pkg::addon {

namespace {

using Korvane::Log;

// A null path counts as length 0. A suffix that is empty or longer than the path never matches.
bool endsWithSuffix(const char *path, const Korvane::String &suffix)
{
    const size_t length = path ? std::strlen(path) : 0;
    const size_t suffix_length = size_t(suffix.size());
    return suffix_length > 0 && length >= suffix_length
        && std::memcmp(path + length - suffix_length, suffix.get(), suffix_length) == 0;
}

// The bytes are copied with an explicit length rather than up to a terminating zero.
Korvane::String toUtf8String(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return Korvane::String(bytes.constData(), bytes.size());
}

// A name with a separator, "." or ".." would make the meta file's path leave the meta folder.
bool checkMetaName(const char *meta_name)
{
    if (isValidStoreId(meta_name))
        return true;
    // A null name is logged as an empty one.
    Log::error("addon::Manager: wrong meta file name `%s`.\n", meta_name ? meta_name : "");
    return false;
}

// The same file by the rule of the file system that holds it.
bool isSameLibrary(const QString &library, const QString &path)
{
    return core::areEqualPaths(library, path, build::fileNameCaseSensitivity(path));
}

} // namespace

const Korvane::String &getEditorPluginSuffix()
{
    // Built on the first call and kept for the rest of the process, from the plug-in manager's
    // editor suffix.
    static const Korvane::String suffix = toUtf8String(core::getPluginEditorSuffix());
    return suffix;
}

const Korvane::String &getEnginePluginSuffix()
{
    // Built once, as "_plugin" followed by the build flavour. A library of another flavour
    // therefore does not count as an engine plug-in.
    static const Korvane::String suffix = toUtf8String(QStringLiteral("_plugin") + core::buildFlavour());
    return suffix;
}

bool isEditorPluginFile(const char *path)
{
    return endsWithSuffix(path, getEditorPluginSuffix());
}

bool isEnginePluginFile(const char *path)
{
    return endsWithSuffix(path, getEnginePluginSuffix());
}

// path_ is the project folder that the meta folder and every relative entry path are joined to.
// markAsset copes with a null asset manager; the other methods use it directly.
Manager::Manager(const char *path, as::AssetManager *asset_manager)
    : path_(path)
    , asset_manager_(asset_manager)
{
}

Korvane::StringStack<256> Manager::metaFolder() const
{
    return Korvane::String::joinPaths(path_.get(), ".zpackages_meta");
}

Korvane::StringStack<256> Manager::metaFile(const char *meta_name) const
{
    // meta_name is joined as given. Every public caller here runs checkMetaName first, so the name
    // can't lead out of the folder.
    return Korvane::String::joinPaths(metaFolder().get(), meta_name);
}

Korvane::Vector<Meta> Manager::loadMetas() const
{
    Korvane::Vector<Meta> metas;
    const Korvane::Ptr<Korvane::Dir> dir = Korvane::Dir::create();
    // A missing meta folder gives an empty list, not an error.
    if (!dir->open(metaFolder().get()))
        return metas;
    for (int i = 0; i < dir->getNumFiles(); ++i) {
        Meta meta;
        // A meta that fails to load or parse is logged inside loadMeta and skipped, so only its
        // own add-on goes missing from the list.
        if (loadMeta(dir->getFileName(i), meta))
            metas.append(std::move(meta));
    }
    dir->close();
    return metas;
}

bool Manager::loadMeta(const char *path, Meta &meta) const
{
    const Korvane::Ptr<Korvane::Json> json = Korvane::Json::create();
    if (!json->load(path)) {
        Log::warning("addon::Manager: can't load zpackage meta file %s.\n", path);
        return false;
    }
    ErrorInfo error;
    if (!readMeta(error, json, meta)) {
        Log::warning("addon::Manager: can't read zpackage meta file %s.\n", path);
        Log::warning("addon::Manager: %s.\n", error.message.get());
        return false;
    }
    // The basename is what MetaFileRole shows and what removeAddon compares meta_name with.
    meta.file_name = Korvane::String::basename(path);
    // Built once and shared by all the file entries of this meta.
    const ProjectPaths paths(toQString(path_));
    for (Meta::EntryInfo &entry : meta.entries) {
        if (entry.isAsset())
            markAsset(entry);
        else
            markFile(entry, paths, path);
        // Every entry is marked Checked, whether or not it resolved to something present.
        entry.flags |= Checked;
    }
    return true;
}

// An asset is the asset manager's, found by its GUID wherever the meta says it lay, and deleted
// through the asset manager: the path in the meta only shows where an absent one was.
void Manager::markAsset(Meta::EntryInfo &entry) const
{
    // Without an asset manager no file is found, so every asset entry stays absent.
    QString file = asset_manager_ ? asset_manager_->filePath(entry.guid) : QString();
    if (file.isEmpty() && asset_manager_) {
        // The meta may hold a runtime GUID. The owning asset's GUID then replaces it, so later
        // lookups and removeAddon's matching use the asset manager's GUID.
        const as::Asset owner = asset_manager_->assetByRuntimeGUID(entry.guid);
        if (owner != as::Asset::null && owner.getGUID().isValid()) {
            entry.guid = owner.getGUID();
            file = asset_manager_->filePath(entry.guid);
        }
    }
    if (file.isEmpty()) {
        // An absent asset keeps its meta path, with one leading "/" dropped so it reads like the
        // relative paths of other entries.
        if (Korvane::String::startsWith(entry.path, "/"))
            entry.path = Korvane::String(entry.path.get() + 1);
        return;
    }
    // A present asset's path is rebuilt relative to the project from where the asset lies now, not
    // from what the meta says.
    entry.path = Korvane::String::relname(path_.get(), toUtf8String(file).get());
    entry.flags |= Present;
}

// A plain file is deleted by its path, joined with the project folder, so only a path that
// stays inside the project is taken.
void Manager::markFile(Meta::EntryInfo &entry, const ProjectPaths &paths, const char *meta_path) const
{
    // An empty result means the path leads outside the project. Such an entry stays without
    // Present, so removeAddon never deletes it.
    const Korvane::StringStack<256> relative = paths.toRelative(entry.path.get());
    if (relative.empty()) {
        Log::warning("addon::Manager: the path %s in zpackage meta file %s leads outside the project.\n",
                     entry.path.get(), meta_path);
        return;
    }
    entry.path = relative;
    // Plug-in status comes from the suffix of the relative path.
    if (isEnginePluginFile(entry.path.get()) || isEditorPluginFile(entry.path.get()))
        entry.flags |= PluginFile;
    // Present only when a file exists at the joined path.
    if (Korvane::Dir::isFile(Korvane::String::joinPaths(path_.get(), entry.path.get()).get()))
        entry.flags |= Present;
}

bool Manager::hasReadOnlyAssets(const char *meta_name) const
{
    // A bad name or an unreadable meta answers false, the same as a meta without read-only assets.
    if (!checkMetaName(meta_name))
        return false;
    Meta meta;
    if (!loadMeta(metaFile(meta_name).get(), meta))
        return false;
    // Only a present asset that the asset manager can't write counts; absent ones are ignored.
    return std::any_of(meta.entries.begin(), meta.entries.end(), [this](const Meta::EntryInfo &entry) {
        return entry.hasFlags(Present) && entry.isAsset() && !asset_manager_->isWritable(entry.guid);
    });
}

int Manager::removeAddon(const char *meta_name)
{
    // The result is Completely, Partly or Failed. It is also Failed when everything else went but
    // the meta file could not be deleted.
    if (!checkMetaName(meta_name))
        return Failed;
    // All metas are read anew, so the Present marks reflect the disk at this moment.
    const Korvane::Vector<Meta> metas = loadMetas();
    // The add-on is matched by the meta file's name, not by its store id.
    const Meta *chosen = std::find_if(metas.begin(), metas.end(), [meta_name](const Meta &meta) {
        return std::strcmp(meta.file_name.get(), meta_name) == 0;
    });
    if (chosen == metas.end()) {
        Log::error("addon::Manager: can't find addon %s.\n", meta_name);
        return Failed;
    }
    // Copies of the chosen add-on's meta (its store id under another file name) are no other
    // owners: what they list is the add-on's own.
    const char *store_id = chosen->store_id.get();

    // How many add-ons list each present entry of the chosen one.
    Korvane::HashMap<Korvane::String, int> file_owners;
    Korvane::HashMap<Korvane::KGUID, int> asset_owners;
    file_owners.reserve(size_t(chosen->entries.size()));
    asset_owners.reserve(size_t(chosen->entries.size()));
    // Each present entry of the chosen add-on starts with one owner. Absent entries are never
    // counted and never deleted.
    for (const Meta::EntryInfo &entry : chosen->entries) {
        if (!entry.hasFlags(Present))
            continue;
        if (entry.isAsset())
            asset_owners.insert(entry.guid, 1);
        else
            file_owners.insert(entry.path, 1);
    }
    // Every other add-on that lists the same GUID or relative path adds one owner. Any meta with
    // the chosen store id is skipped, the chosen one included.
    for (const Meta &meta : metas) {
        if (std::strcmp(meta.store_id.get(), store_id) == 0)
            continue;
        for (const Meta::EntryInfo &entry : meta.entries) {
            if (!entry.hasFlags(Present))
                continue;
            if (entry.isAsset() && asset_owners.contains(entry.guid))
                ++asset_owners[entry.guid];
            else if (!entry.isAsset() && file_owners.contains(entry.path))
                ++file_owners[entry.path];
        }
    }

    int result = Completely;
    Korvane::Hash<Korvane::String> dirs;
    // An asset with 2 or more owners is kept, and the result drops to Partly. The folder of each
    // deleted asset is remembered for the cleanup below.
    for (auto it = asset_owners.begin(); it != asset_owners.end(); ++it) {
        // The path is read before removeSync, for the log and for the folder to clean up.
        const QString path = asset_manager_->filePath(it.key());
        if (it.value() > 1) {
            Log::warning("addon::Manager: can't remove asset %s. The asset is used by another add-on.\n",
                         qUtf8Printable(path));
            result = Partly;
        } else if (asset_manager_->removeSync(it.key())) {
            dirs.insert(Korvane::String::dirname(toUtf8String(path).get()));
        } else {
            Log::warning("addon::Manager: can't remove asset %s.\n", qUtf8Printable(path));
            result = Partly;
        }
    }
    for (auto it = file_owners.begin(); it != file_owners.end(); ++it) {
        // File keys are relative to the project; the joined path is what gets unloaded, deleted
        // and remembered.
        const Korvane::StringStack<256> path = Korvane::String::joinPaths(path_.get(), it.key().get());
        if (it.value() > 1) {
            Log::warning("addon::Manager: can't remove file %s. The file is used by another add-on.\n", path.get());
            result = Partly;
            continue;
        }
        // A library still loaded must let go of its file first; the file goes either way.
        if ((isEnginePluginFile(path.get()) || isEditorPluginFile(path.get())) && !unloadPlugin(path.get()))
            result = Partly;
        // A failed unload has already made the result Partly, and deleting the file is still
        // tried.
        if (Korvane::Dir::remove(path.get())) {
            dirs.insert(Korvane::String::dirname(path.get()));
        } else {
            Log::warning("addon::Manager: can't remove file %s.\n", path.get());
            result = Partly;
        }
    }

    // Inner folders first, so a folder whose only content was an emptied folder goes too.
    Korvane::Vector<Korvane::String> ordered;
    for (const Korvane::String &dir : dirs)
        ordered.append(dir);
    // Longer paths sort first, and a child folder's path is always longer than its parent's. For
    // example, "a/b/c" is tried before "a/b".
    std::sort(ordered.begin(), ordered.end(),
              [](const Korvane::String &a, const Korvane::String &b) { return a.size() > b.size(); });
    // The result of rmdir is not checked, and a folder left behind does not change the result
    // code.
    for (const Korvane::String &dir : ordered)
        Korvane::Dir::rmdir(dir.get());

    // The meta file goes last, even when the result is Partly. Once it is gone, loadMetas no
    // longer lists the add-on.
    const Korvane::StringStack<256> meta_file = metaFile(meta_name);
    if (!Korvane::Dir::remove(meta_file.get())) {
        Log::error("addon::Manager: can't remove zpackage meta file %s.\n", meta_file.get());
        result = Failed;
    }
    return result;
}

// Deletes only the meta file. The add-on's assets and files stay in the project, but no meta lists
// them any more.
bool Manager::unlinkAddon(const char *meta_name)
{
    if (!checkMetaName(meta_name))
        return false;
    const Korvane::StringStack<256> meta_file = metaFile(meta_name);
    if (!Korvane::Dir::remove(meta_file.get())) {
        Log::error("addon::Manager: can't remove zpackage meta file %s.\n", meta_file.get());
        return false;
    }
    return true;
}

bool Manager::unloadPlugin(const char *path)
{
    // The engine suffix is tested first. A path with neither suffix is not a plug-in here and
    // answers false.
    if (isEnginePluginFile(path))
        return unloadEnginePlugin(path);
    if (isEditorPluginFile(path))
        return unloadEditorPlugin(path);
    return false;
}

bool Manager::unloadEnginePlugin(const char *path)
{
    // Without an engine no plug-in is found, so the call logs and fails.
    Korvane::Engine *engine = Korvane::Engine::get();
    const QString library = QString::fromUtf8(path);
    Korvane::Plugin *plugin = nullptr;
    for (int i = 0; engine && i < engine->getNumPlugins(); ++i) {
        // The paths are compared by the case rule of the file system that holds the library.
        if (isSameLibrary(QString::fromUtf8(engine->getPluginPath(i)), library)) {
            plugin = engine->getPluginInterface(i);
            break;
        }
    }
    if (!plugin) {
        Log::error("addon::Manager: can't find plugin %s.\n", path);
        return false;
    }
    if (engine->removePlugin(plugin))
        return true;
    // When the plug-in has no name, the log uses its file name with the engine suffix cut off. For
    // example, a file named foo plus that suffix is logged as foo.
    Korvane::String name(plugin->getName());
    if (name.empty()) {
        const Korvane::StringStack<256> file = Korvane::String::basename(path);
        name.assign(file.get(), file.size() - getEnginePluginSuffix().size());
    }
    Log::error("addon::Manager: can't unload plugin %s.\n", name.get());
    return false;
}

bool Manager::unloadEditorPlugin(const char *path)
{
    using KorvaneEditor::PluginManager;
    const QString library = QString::fromUtf8(path);
    KorvaneEditor::PluginInfo *plugin = nullptr;
    // Without a plug-in manager instance no plug-in is found. The loop does not break, so of
    // several matching entries the last one is taken.
    if (PluginManager::instance()) {
        for (KorvaneEditor::PluginInfo *loaded : PluginManager::plugins()) {
            if (isSameLibrary(loaded->absoluteFilePath(), library))
                plugin = loaded;
        }
    }
    if (!plugin) {
        Log::error("addon::Manager: can't find plugin %s.\n", path);
        return false;
    }
    // The name is copied before removePlugin so that the failure log can show it.
    const QString name = plugin->name();
    if (PluginManager::removePlugin(plugin))
        return true;
    Log::error("addon::Manager: can't unload plugin %s.\n", qUtf8Printable(name));
    return false;
}

} // namespace pkg::addon

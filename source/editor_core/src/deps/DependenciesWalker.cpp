#include <editor_core/deps/DependenciesWalker.h>

#include "../assets/AssetFiles.h"

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/assets/FileInfo.h>
#include <editor_core/deps/DependenciesUtils.h>
#include <editor_core/deps/GuidTokens.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvanePtr.h>

#include <QByteArray>
#include <QSet>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <tuple>
#include <vector>

namespace deps {

namespace {

// Asset types whose files are text the engine writes; the others (textures, fonts, sounds,
// videos, point clouds, packages) are binary.
constexpr int TextAssetTypes[] = {
    as::NODE, as::MESH, as::MESH_ANIMATION, as::MATERIAL, as::PROPERTY, as::MODEL, as::SCRIPT,
    as::NODE_LAYER, as::TRACK, as::PATH, as::RENDER_SETTINGS, as::SOUND_SETTINGS, as::PHYSICS_SETTINGS,
    as::LANDSCAPE_LAYER_MAP, as::WORLD, as::GUI, as::SHADER, as::CSHARP_COMPONENT, as::CSHARP_COMPONENT_PRESET,
    as::MATERIAL_GRAPH, as::MATERIAL_SUBGRAPH,
};

const char *const TextFileExtensions[] = {"boot", "json", "xml", "txt", "cfg"};

// The lower-cased extension after the last "." of the file name; empty for none.
QByteArray extensionOf(const QByteArray &path)
{
    const int dot = path.lastIndexOf('.');
    return dot > path.lastIndexOf('/') ? path.mid(dot + 1).toLower() : QByteArray();
}

std::vector<QByteArray> mountFolders()
{
    Korvane::Vector<Korvane::Ptr<Korvane::FileSystemMount>> mounts;
    Korvane::FileSystem::getMounts(mounts);
    std::vector<QByteArray> folders;
    for (const Korvane::Ptr<Korvane::FileSystemMount> &mount : mounts)
        folders.emplace_back(mount->getDataPath());
    return folders;
}

// Reads the whole file into `buffer`; false when it can't be read or is too large to scan.
// Reading until the end, rather than asking for the size first, spares system calls.
bool readFile(const QByteArray &path, std::vector<char> &buffer, size_t &size)
{
    std::FILE *file = path.isEmpty() ? nullptr : std::fopen(path.constData(), "rb");
    if (!file)
        return false;
    // Our buffer is the only one the bytes need.
    std::setvbuf(file, nullptr, _IONBF, 0);
    // One byte more than a scanned file may have tells a file that is too large.
    const size_t limit = size_t(DependenciesWalker::MaxScannedFileSize) + 1;
    if (buffer.size() < 64 * 1024)
        buffer.resize(64 * 1024);
    size = 0;
    for (;;) {
        const size_t room = std::min(buffer.size(), limit) - size;
        const size_t read = std::fread(buffer.data() + size, 1, room, file);
        size += read;
        if (read < room || size == limit)
            break;
        buffer.resize(std::min(buffer.size() * 2, limit));
    }
    const bool ok = !std::ferror(file) && size < limit;
    std::fclose(file);
    return ok;
}

} // namespace

// The project as the asset manager listed it, and, made once by the first walk on whatever
// thread it runs, the entries in walk order.
struct DependenciesWalker::Project
{
    // The types of the walker's fields are nested here rather than file-local: GCC warns of a
    // field whose type is file-local once this file is compiled inside a unity batch.

    // How a file is read: not at all, as text, or as a world or node document.
    enum class Content : uint8_t
    {
        Binary,
        Text,
        Scene,
    };

    // Which extensions are read as text, and which as world or node documents.
    class ContentTable
    {
    public:
        explicit ContentTable(const Korvane::Vector<Korvane::String> &user_text_extensions)
        {
            for (const int type : TextAssetTypes)
                addExtensions(text_, as::getRegisteredExtensions(type));
            for (const char *extension : TextFileExtensions)
                text_.insert(extension);
            for (const Korvane::String &extension : utils::getScriptExtensions())
                text_.insert(QByteArray(extension.get(), extension.size()));
            for (const Korvane::String &extension : user_text_extensions) {
                QByteArray normal = QByteArray(extension.get(), extension.size()).trimmed().toLower();
                if (normal.startsWith('.'))
                    normal.remove(0, 1);
                if (!normal.isEmpty())
                    text_.insert(normal);
            }
            addExtensions(scene_, as::getRegisteredExtensions(as::WORLD));
            addExtensions(scene_, as::getRegisteredExtensions(as::NODE));
        }

        Content of(const QByteArray &extension) const
        {
            if (scene_.contains(extension))
                return Content::Scene;
            return text_.contains(extension) ? Content::Text : Content::Binary;
        }

    private:
        static void addExtensions(QSet<QByteArray> &set, const QStringList &extensions)
        {
            for (const QString &extension : extensions)
                set.insert(extension.toUtf8());
        }

        QSet<QByteArray> text_;
        QSet<QByteArray> scene_;
    };

    // One record to make. An asset's file and its runtimes, or a plain file alone, form a group
    // of consecutive entries.
    struct Entry
    {
        // Absolute, UTF-8; empty when the file has no place (an asset outside every mount).
        QByteArray path;
        Korvane::KGUID asset;
        // The runtime and file GUID of the record.
        Korvane::KGUID guid;
        // The meta's parent, on an asset's file only.
        Korvane::KGUID parent;
        int group = 0;
        int group_end = 0;
        uint8_t kind = FileDependencies::File;
        Content content = Content::Binary;
    };

    // A file the asset manager lists, before it is placed in walk order.
    struct ListedFile
    {
        int mount = 0;
        QByteArray virtual_path;
        QByteArray path;
        as::Asset asset;
    };

    Project(std::vector<QByteArray> mount_folders, ContentTable content_table)
        : mounts(std::move(mount_folders))
        , contents(std::move(content_table))
    {
    }

    const std::vector<Entry> &walkOrder() const
    {
        std::call_once(prepared, [this] { prepare(); });
        return entries;
    }

    const std::vector<QByteArray> mounts;
    const ContentTable contents;
    std::vector<ListedFile> listed;
    int num_files = 0;

private:
    void prepare() const;

    mutable std::once_flag prepared;
    mutable std::vector<Entry> entries;
};

void DependenciesWalker::Project::prepare() const
{
    std::vector<const ListedFile *> sorted;
    sorted.reserve(listed.size());
    for (const ListedFile &file : listed)
        sorted.push_back(&file);
    std::sort(sorted.begin(), sorted.end(), [](const ListedFile *a, const ListedFile *b) {
        return std::tie(a->mount, a->virtual_path) < std::tie(b->mount, b->virtual_path);
    });

    entries.reserve(size_t(num_files));
    for (const ListedFile *file : sorted) {
        const int group = int(entries.size());
        const as::Runtime source = file->asset.findSRuntime();
        Entry head;
        head.path = file->path;
        head.group = group;
        head.content = contents.of(extensionOf(file->virtual_path));
        if (source.isNull()) {
            head.guid = Korvane::KGUID::fromVirtualPath(file->virtual_path.constData());
            entries.push_back(std::move(head));
        } else {
            head.asset = file->asset.getGUID();
            head.guid = source.getGUID();
            head.parent = file->asset.getParent();
            entries.push_back(std::move(head));
            const QString mount_folder = file->mount < int(mounts.size()) ? QString::fromUtf8(mounts[size_t(file->mount)]) : QString();
            for (const Korvane::AssetMetaRuntime &runtime : file->asset.meta().runtimes) {
                if (runtime.source || !runtime.guid.isValid())
                    continue;
                Entry entry;
                if (!mount_folder.isEmpty())
                    entry.path = as::detail::runtimeFilePath(mount_folder, runtime.guid, runtime.ext).toUtf8();
                entry.asset = file->asset.getGUID();
                entry.guid = runtime.guid;
                entry.group = group;
                entry.kind = runtime.primary ? FileDependencies::PrimaryRuntime : FileDependencies::OtherRuntime;
                entry.content = contents.of(runtime.ext.toUtf8().toLower());
                entries.push_back(std::move(entry));
            }
        }
        for (size_t i = size_t(group); i < entries.size(); ++i)
            entries[i].group_end = int(entries.size());
    }
}

// One walk: the index from GUIDs to entries and the reading buffer, on the walking thread.
class DependenciesWalker::Walk
{
    using Entry = Project::Entry;
    using Content = Project::Content;

public:
    Walk(const Project &project, Mode mode)
        : entries_(project.walkOrder())
        , mode_(mode)
    {
        index_.reserve(entries_.size() * 3 / 2);
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Entry &entry = entries_[i];
            index_[entry.guid] = int(i);
            if (int(i) == entry.group && entry.asset.isValid())
                index_[entry.asset] = int(i);
        }
    }

    // The entry of a file, runtime or asset GUID; -1 for none.
    int find(const Korvane::KGUID &guid) const { return index_.value(guid, -1); }

    // Records the entries in `order`; false when `progress` stopped it.
    bool run(const std::vector<int> &order, const Progress &progress, Korvane::Vector<FileDependencies> &records)
    {
        records.reserve(order.size());
        const int total = int(order.size());
        for (int done = 0; done < total; ++done) {
            records.append(record(entries_[size_t(order[size_t(done)])], order[size_t(done)]));
            if (progress && !progress(total, done + 1))
                return false;
        }
        return true;
    }

private:
    // Where a GUID found in a file goes.
    struct Reference
    {
        enum Kind
        {
            Ignored,
            Used,
            Lost,
        };
        Kind kind;
        Korvane::KGUID guid;
    };

    Reference resolve(const Entry &from, const Korvane::KGUID &guid) const
    {
        if (!guid.isValid() || guid == from.asset || guid == from.guid)
            return {Reference::Ignored, guid};
        const int target = find(guid);
        if (target < 0)
            return {Reference::Lost, guid};
        // An asset's GUID stands for its file.
        const Korvane::KGUID &file = entries_[size_t(target)].guid;
        return {file == from.guid ? Reference::Ignored : Reference::Used, file};
    }

    static void place(const Reference &reference, FileDependencies &record)
    {
        if (reference.kind == Reference::Used)
            record.addUsed(reference.guid);
        else if (reference.kind == Reference::Lost)
            record.addLost(reference.guid);
    }

    static void place(const Reference &reference, NodeDependencies &node)
    {
        if (reference.kind == Reference::Used)
            node.used.insert(reference.guid);
        else if (reference.kind == Reference::Lost)
            node.lost.insert(reference.guid);
    }

    FileDependencies record(const Entry &entry, int index)
    {
        FileDependencies record(entry.asset, entry.guid, entry.guid, entry.kind);
        if (index == entry.group) {
            for (int runtime = index + 1; runtime < entry.group_end; ++runtime)
                record.addDescendant(entries_[size_t(runtime)].guid);
            // An unresolved parent is a lost reference like any other.
            const Reference parent = resolve(entry, entry.parent);
            if (parent.kind == Reference::Used)
                record.setParent(parent.guid);
            else if (parent.kind == Reference::Lost)
                record.addLost(parent.guid);
        } else {
            record.setParent(entries_[size_t(entry.group)].guid);
        }
        if (entry.content != Content::Binary)
            scan(entry, record);
        return record;
    }

    void scan(const Entry &entry, FileDependencies &record)
    {
        const bool nodes = entry.content == Content::Scene && mode_ == Mode::Nodes;
        size_t size = 0;
        if (!readFile(entry.path, buffer_, size)) {
            if (nodes)
                record.setProperty(FileDependencies::NodesProperty, QVariant::fromValue(NodeDependenciesHierarchy()));
            return;
        }
        if (!nodes) {
            forEachGuidToken(buffer_.data(), size, [&](const Korvane::KGUID &guid, size_t) { place(resolve(entry, guid), record); });
            return;
        }
        NodeDependenciesHierarchy hierarchy;
        forEachSceneToken(
            buffer_.data(), size,
            [&](int id, Korvane::String name) {
                NodeDependencies node;
                node.id = id;
                node.name = std::move(name);
                hierarchy.append(std::move(node));
            },
            [&](int node, const Korvane::KGUID &guid) {
                const Reference reference = resolve(entry, guid);
                place(reference, record);
                if (node >= 0)
                    place(reference, hierarchy[size_t(node)]);
            });
        record.setProperty(FileDependencies::NodesProperty, QVariant::fromValue(hierarchy));
    }

    const std::vector<Entry> &entries_;
    const Mode mode_;
    Korvane::HashMap<Korvane::KGUID, int> index_;
    std::vector<char> buffer_;
};

DependenciesWalker::DependenciesWalker(const as::AssetManager &asset_manager,
                                       const Korvane::Vector<Korvane::String> &user_text_extensions, Mode mode)
    : mode_(mode)
{
    // Only the listing needs the asset manager; ordering waits for the walk, off this thread.
    auto project = std::make_shared<Project>(mountFolders(), Project::ContentTable(user_text_extensions));
    const std::vector<QByteArray> &mounts = project->mounts;
    asset_manager.enumFiles([&](const as::FileInfo &info) {
        if (info.isDir())
            return;
        Project::ListedFile file;
        file.path = info.filePath().toUtf8();
        file.mount = int(std::find_if(mounts.begin(), mounts.end(), [&](const QByteArray &folder) { return file.path.startsWith(folder); })
                         - mounts.begin());
        file.virtual_path = file.mount < int(mounts.size()) ? file.path.mid(mounts[size_t(file.mount)].size()) : file.path;
        file.asset = asset_manager.asset(info.filePath());
        project->num_files += 1;
        if (!file.asset.findSRuntime().isNull())
            for (const Korvane::AssetMetaRuntime &runtime : file.asset.meta().runtimes)
                project->num_files += !runtime.source && runtime.guid.isValid() ? 1 : 0;
        project->listed.push_back(std::move(file));
    });
    project_ = std::move(project);
}

int DependenciesWalker::getNumFiles() const
{
    return project_->num_files;
}

Korvane::Vector<FileDependencies> DependenciesWalker::runAllAssets(const Progress &progress) const
{
    Walk walk(*project_, mode_);
    std::vector<int> order(project_->walkOrder().size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    Korvane::Vector<FileDependencies> records;
    if (!walk.run(order, progress, records))
        records.clear();
    return records;
}

Korvane::Vector<FileDependencies> DependenciesWalker::runAssets(const Korvane::Vector<Korvane::KGUID> &asset_or_rt_guids,
                                                                const Progress &progress) const
{
    Walk walk(*project_, mode_);
    std::vector<int> groups;
    for (const Korvane::KGUID &guid : asset_or_rt_guids) {
        const int entry = walk.find(guid);
        if (entry >= 0)
            groups.push_back(project_->walkOrder()[size_t(entry)].group);
    }
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    std::vector<int> order;
    for (const int group : groups)
        for (int i = group; i < project_->walkOrder()[size_t(group)].group_end; ++i)
            order.push_back(i);
    Korvane::Vector<FileDependencies> records;
    if (!walk.run(order, progress, records))
        records.clear();
    return records;
}

} // namespace deps

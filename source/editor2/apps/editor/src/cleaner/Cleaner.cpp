#include <cleaner/Cleaner.h>

#include <cleaner/PathSuffixTrie.h>
#include <cleaner/ignore_list/IgnoreList.h>

#include <editor_core/deps/ScriptParser.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/WildcardMatcher.h>
#include <editor_core/timers/ScopeTimer.h>

#include <korvane/KorvaneFile.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneString.h>

#include <QByteArray>
#include <QDir>
#include <QQueue>

#include <algorithm>
#include <climits>

namespace {

using Korvane::KGUID;

// Reads one source file and marks the records whose paths its quoted strings name. A file
// that cannot be opened, or that is too large for one string, is left out.
void scanSourceFile(const QString &path, PathSuffixTrie &trie)
{
    const QByteArray utf8_path = path.toUtf8();
    const Korvane::Ptr<Korvane::File> file = Korvane::File::create(utf8_path.constData(), "r", true);
    if (file.isNull() || !file->isOpened())
        return;
    const uint64_t size = file->getSize();
    if (size >= uint64_t(INT_MAX)) {
        Korvane::Log::warning("Cleaner: skipped the source file %s, too large to scan\n", utf8_path.constData());
        return;
    }
    QByteArray text(int(size), Qt::Uninitialized);
    // Only the bytes that arrived are parsed, however many the size promised.
    const int read = int(file->read(text.data(), size_t(size)));
    Korvane::Vector<Korvane::String> strings;
    deps::ScriptParser::details::parseQuotedStrings(text.constData(), read, strings);
    for (const Korvane::String &string : strings)
        trie.match(string);
}

// The records that carry each runtime or file GUID, as one chain per GUID through a shared
// array: linear in the records, with no list of its own per GUID.
class RecordsByGuid
{
public:
    explicit RecordsByGuid(int records)
    {
        // Each record carries one or two GUIDs.
        first_.reserve(size_t(records));
        links_.reserve(size_t(records) * 2);
    }

    void add(const KGUID &guid, int record)
    {
        const int previous = first_.value(guid, -1);
        first_[guid] = int(links_.size());
        links_.append(Link{record, previous});
    }

    // Calls `visit` with every record that carries the GUID (none for an unknown one).
    template <typename Visit>
    void forEach(const KGUID &guid, Visit visit) const
    {
        for (int link = first_.value(guid, -1); link != -1; link = links_[size_t(link)].next)
            visit(links_[size_t(link)].record);
    }

private:
    struct Link
    {
        int record;
        int next;
    };

    Korvane::HashMap<KGUID, int> first_;
    Korvane::Vector<Link> links_;
};

} // namespace

Cleaner::Cleaner(as::AssetManager * /*asset_manager*/, const Korvane::Vector<deps::FileDependencies> &files)
    : files_(&files)
    , edges_(size_t(files.size()))
    , used_(size_t(files.size()), char(0))
{
    build_graph();
    ignore_list();
    source_files();
    propagate_used();
}

Korvane::Vector<KGUID> Cleaner::unused_assets(const std::function<bool(const KGUID &)> &filter) const
{
    Korvane::HashMap<KGUID, bool> assets;
    assets.reserve(size_t(files_->size()));
    for (int i = 0; i < files_->size(); ++i) {
        const KGUID &asset = (*files_)[size_t(i)].getAssetId();
        if (!asset.isValid() || (filter && !filter(asset)))
            continue;
        assets[asset] |= used_[size_t(i)] != 0;
    }
    Korvane::Vector<KGUID> unused;
    for (auto it = assets.begin(); it != assets.end(); ++it) {
        if (!it.value())
            unused.append(it.key());
    }
    return unused;
}

void Cleaner::build_graph()
{
    const ScopeTimer timer("Cleaner::build_graph");
    const Korvane::Vector<deps::FileDependencies> &files = *files_;

    // A GUID that several records carry leads to every one of them: a reference to any copy
    // keeps each copy, so none is reported unused while another is referenced.
    RecordsByGuid records(files.size());
    for (int i = 0; i < files.size(); ++i) {
        const deps::FileDependencies &file = files[size_t(i)];
        records.add(file.getRuntimeId(), i);
        if (file.getFileId() != file.getRuntimeId())
            records.add(file.getFileId(), i);
    }

    for (int i = 0; i < files.size(); ++i) {
        const deps::FileDependencies &file = files[size_t(i)];
        Korvane::Vector<int> &edges = edges_[size_t(i)];
        const auto addEdges = [&](const KGUID &guid) {
            records.forEach(guid, [&](int j) {
                if (j != i)
                    edges.append(j);
            });
        };
        // A reference from another asset makes the target used by itself; one inside the same
        // asset (or between plain files) says nothing.
        for (const KGUID &guid : file.getUsed()) {
            records.forEach(guid, [&](int j) {
                if (files[size_t(j)].getAssetId() != file.getAssetId()) {
                    edges.append(j);
                    used_[size_t(j)] = 1;
                }
            });
        }
        for (const KGUID &guid : file.getLost())
            addEdges(guid);
        for (const KGUID &guid : file.getDescendants())
            addEdges(guid);
        addEdges(file.getAssetId());
        addEdges(file.getParent());
    }
}

void Cleaner::ignore_list()
{
    const ScopeTimer timer("Cleaner::ignore_list");
    const core::WildcardMatcher matcher(IgnoreList::load());
    // The ignore path of an asset's file is "/" and its path in its mount: its virtual path,
    // which the source step needs as well, so it is asked for once.
    file_paths_.resize(size_t(files_->size()));
    for (int i = 0; i < files_->size(); ++i) {
        if (!isAssetFile(i))
            continue;
        Korvane::String &path = file_paths_[size_t(i)];
        path = Korvane::FileSystem::getVirtualPath((*files_)[size_t(i)].getFileId());
        if (!path.empty() && matcher.exactMatch(QLatin1Char('/') + QString::fromUtf8(path.get(), path.size())))
            used_[size_t(i)] = 1;
    }
}

void Cleaner::source_files()
{
    const ScopeTimer timer("Cleaner::source_files");
    PathSuffixTrie trie;
    int bytes = 0;
    int slashes = 0;
    int paths = 0;
    for (const Korvane::String &path : file_paths_) {
        bytes += path.size();
        slashes += int(std::count(path.get(), path.get() + path.size(), '/'));
        paths += path.empty() ? 0 : 1;
    }
    trie.reserve(bytes, slashes, paths);
    for (int i = 0; i < files_->size(); ++i) {
        // A file the file system cannot name would be named by every empty literal "".
        if (isAssetFile(i) && !file_paths_[size_t(i)].empty())
            trie.insert(file_paths_[size_t(i)], [this, i] { used_[size_t(i)] = 1; });
    }
    file_paths_ = Korvane::Vector<Korvane::String>();

    // Breadth first through the source folder beside the data folder; hidden folders and
    // folders reached through links are not entered.
    QQueue<QString> folders;
    folders.enqueue(QDir(fs::absDataPath(QString())).absoluteFilePath(QStringLiteral("../source")));
    while (!folders.isEmpty()) {
        const QDir folder(folders.dequeue());
        for (const QString &name : folder.entryList(QDir::Files, QDir::NoSort))
            scanSourceFile(folder.absoluteFilePath(name), trie);
        for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::NoSort))
            folders.enqueue(folder.absoluteFilePath(name));
    }
}

void Cleaner::propagate_used()
{
    const int count = files_->size();
    Korvane::Vector<int> queue;
    queue.reserve(size_t(count));
    Korvane::Vector<char> visited(size_t(count), char(0));
    for (int i = 0; i < count; ++i) {
        if (used_[size_t(i)]) {
            visited[size_t(i)] = 1;
            queue.append(i);
        }
    }
    for (int next = 0; next < queue.size(); ++next) {
        for (const int j : edges_[size_t(queue[size_t(next)])]) {
            used_[size_t(j)] = 1;
            if (!visited[size_t(j)]) {
                visited[size_t(j)] = 1;
                queue.append(j);
            }
        }
    }
}

bool Cleaner::isAssetFile(int record) const
{
    const deps::FileDependencies &file = (*files_)[size_t(record)];
    return !file.isRuntime() && file.getAssetId().isValid();
}

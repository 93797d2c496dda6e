#include "CopyingHandler.h"

#include <build_tool_core/impl/file_processing/ReadBuffer.h>
#include <launcher_utils/BuildLog.h>

#include <editor_core/assets/AssetTypes.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>
#include <korvane/KorvanePackagePkq.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace build {

namespace {

const QString PackageName = QStringLiteral("data.pkq");
constexpr size_t kInitialReadBuffer = 1048576;
// Asset type codes in the order their files go into the package, after the meta files.
constexpr int kPackingTypeOrder[] = {6, 2, 5, 4, 1, 3, 13, 10, 19, 18, 20, 12, 11};

Korvane::String toEngine(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return Korvane::String(utf8.constData(), utf8.size());
}

Korvane::Hash<Korvane::String> toSet(const CopyingHandler::Strings &items)
{
    Korvane::Hash<Korvane::String> set;
    for (const Korvane::String &item : items)
        set.insert(item);
    return set;
}

// The folders the pairs' files go into, each once: creating one creates its parents.
QSet<QString> collectDirectories(const FileList &pairs)
{
    QSet<QString> folders;
    for (const FilePair &item : pairs) {
        KORVANE_ASSERT(!item.relative_dest.contains('\\'));
        KORVANE_ASSERT(!item.relative_dest.startsWith('/'));
        if (item.relative_dest.contains(QLatin1Char('/')))
            folders.insert(core::pathname(item.relative_dest));
    }
    return folders;
}

// The meta extension, then the extensions of each packed asset type in order; the first
// occurrence of an extension decides its place.
QStringList packingExtensionOrder()
{
    QStringList extensions{as::META_EXTENSION};
    for (const int type : kPackingTypeOrder)
        extensions << as::getRegisteredExtensions(type);
    return extensions;
}

struct PackEntry
{
    int index = 0;
    uint64_t size = 0;
};

// The pairs grouped by the first listed extension that theirs equals (ignoring case), the
// unlisted ones last, each group from the smallest file to the largest.
std::vector<PackEntry> orderForPacking(const QStringList &extensions, const FileList &pairs)
{
    QHash<QString, int> group_of;
    for (int i = 0; i < extensions.size(); ++i)
        if (!group_of.contains(extensions[i].toLower()))
            group_of.insert(extensions[i].toLower(), i);
    std::vector<std::vector<PackEntry>> groups(size_t(extensions.size()) + 1);
    for (int i = 0; i < pairs.size(); ++i) {
        const FilePair &pair = pairs[size_t(i)];
        const int group = group_of.value(core::getExtension(pair.relative_dest).toLower(), extensions.size());
        groups[size_t(group)].push_back({i, uint64_t(QFileInfo(pair.source).size())});
    }
    std::vector<PackEntry> result;
    result.reserve(size_t(pairs.size()));
    for (std::vector<PackEntry> &group : groups) {
        std::stable_sort(group.begin(), group.end(),
                         [](const PackEntry &a, const PackEntry &b) { return a.size < b.size; });
        result.insert(result.end(), group.begin(), group.end());
    }
    KORVANE_ASSERT(result.size() == size_t(pairs.size()));
    return result;
}

// Reads `size` bytes of the file into `buffer`; false (logged) when it cannot be opened or
// holds fewer bytes.
bool readFile(const QString &path, char *buffer, uint64_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logWarning(CopyingHandler::tr("[Build Tool] Can't open %1 file.").arg(path));
        return false;
    }
    if (!buffer || file.read(buffer, qint64(size)) != qint64(size)) {
        logWarning(CopyingHandler::tr("[Build Tool] Can't read %1 file.").arg(path));
        return false;
    }
    return true;
}

// Copies the bytes and the permissions, never over an existing file (nor through a link in its
// place), letting the kernel move the bytes where it can.
bool copyFile(const QString &source, const QString &destination)
{
    std::error_code error;
    return std::filesystem::copy_file(QFile::encodeName(source).toStdString(),
                                      QFile::encodeName(destination).toStdString(),
                                      std::filesystem::copy_options::none, error)
           && !error;
}

} // namespace

CopyingHandler::CopyingHandler(QString output_path, QString output_data_dir, bool pack_enabled,
                               Strings exclude_extensions, Strings exclude_dirs, Strings exclude_files)
    : output_path_(std::move(output_path))
    , output_data_dir_(std::move(output_data_dir))
    , pack_enabled_(pack_enabled)
    , exclude_extensions_(toSet(exclude_extensions))
    , exclude_dirs_(toSet(exclude_dirs))
    , exclude_files_(toSet(exclude_files))
{
    KORVANE_ASSERT(output_path_.endsWith('/'));
    KORVANE_ASSERT(output_data_dir_.endsWith('/'));
}

bool CopyingHandler::copy(const FileList &list, core::ProgressListener *listener, PostOperationQueue &)
{
    const int total = list.size();
    // Even an empty list uses the stage's whole share.
    if (total == 0) {
        listener->setValue(1, 1);
        return true;
    }
    // Every pair is reported once, before its file is written; the copier finishes its list
    // whatever the answers, so they are not looked at.
    int reported = 0;
    const Report report = [listener, total, &reported](const QString &text) {
        listener->setDescription(text);
        listener->setValue(total, ++reported);
    };

    int failed = 0;
    FileList accepted;
    accepted.reserve(size_t(total));
    for (const FilePair &pair : list) {
        if (!leavesBuildFolder(pair.relative_dest)) {
            accepted.append(pair);
            continue;
        }
        logWarning(tr("[Build Tool] Can't copy file from (%1) to (%2): the destination lies outside the build folder.")
                       .arg(pair.source, pair.relative_dest));
        ++failed;
        listener->setValue(total, ++reported);
    }

    bool done = false;
    if (!pack_enabled_) {
        done = copyPairs(accepted, report, failed);
    } else {
        FileList copy_list;
        FileList pack_list;
        splitForPacking(accepted, copy_list, pack_list);
        done = copyPairs(copy_list, report, failed) && packFiles(pack_list, report, failed);
    }
    if (!done)
        return false;
    if (failed > 0) {
        logLine(Korvane::Log::Error, tr("[Build Tool] %1 file(s) could not be copied or packed.").arg(failed));
        return false;
    }
    return true;
}

bool CopyingHandler::copyPairs(const FileList &pairs, const Report &report, int &failed) const
{
    if (pairs.empty())
        return true;
    if (!createDirectories(collectDirectories(pairs)))
        return false;
    for (const FilePair &pair : pairs) {
        const QString destination = output_path_ + pair.relative_dest;
        report(tr("Copying - (%1)").arg(destination));
        // Never overwrites: a destination that exists already fails.
        if (!copyFile(pair.source, destination)) {
            logWarning(tr("[Build Tool] Can't copy file from (%1) to (%2).").arg(pair.source, destination));
            ++failed;
        }
    }
    return true;
}

bool CopyingHandler::createDirectories(const QSet<QString> &folders) const
{
    const QDir output(output_path_);
    for (const QString &folder : folders) {
        if (!output.mkpath(folder)) {
            logLine(Korvane::Log::Error, tr("[Build Tool] Can't create directory (%1).").arg(output_path_ + folder));
            return false;
        }
    }
    return true;
}

void CopyingHandler::splitForPacking(const FileList &list, FileList &copy_list, FileList &pack_list) const
{
    for (const FilePair &pair : list) {
        if (!pair.relative_dest.startsWith(output_data_dir_)) {
            copy_list.append(pair);
            continue;
        }
        const QString data_relative = pair.relative_dest.mid(output_data_dir_.size());
        const bool excluded = exclude_extensions_.contains(toEngine(core::getExtension(pair.relative_dest)))
                              || exclude_files_.contains(toEngine(data_relative)) || isInExcludedDir(data_relative);
        (excluded ? copy_list : pack_list).append(pair);
    }
}

bool CopyingHandler::isInExcludedDir(const QString &data_relative_path) const
{
    // Every folder level, deepest first, each as a whole path from the data folder.
    for (QString folder = core::getDirectoryPath(data_relative_path); !folder.isEmpty();
         folder = core::getDirectoryPath(folder)) {
        if (exclude_dirs_.contains(toEngine(folder)))
            return true;
    }
    return false;
}

bool CopyingHandler::packFiles(const FileList &pairs, const Report &report, int &failed) const
{
    if (pairs.empty())
        return true;
    const std::vector<PackEntry> order = orderForPacking(packingExtensionOrder(), pairs);
    if (!createDirectories({output_data_dir_}))
        return false;

    const QString package_path = output_path_ + output_data_dir_ + PackageName;
    const Korvane::Ptr<Korvane::PackagePkq> package = Korvane::PackagePkq::create(nullptr, 0);
    KORVANE_ASSERT(!package.isNull());
    if (!package->createPackage(package_path.toUtf8().constData()))
        return false;

    {
        ReadBuffer buffer(kInitialReadBuffer);
        for (const PackEntry &entry : order) {
            const FilePair &pair = pairs[size_t(entry.index)];
            char *data = buffer.reserve(size_t(entry.size));
            report(tr("Packing - (%1)").arg(output_path_ + pair.relative_dest));
            // A file of zero bytes is an empty entry, not a missing one.
            if (!readFile(pair.source, data, entry.size)) {
                ++failed;
                continue;
            }
            const QByteArray name = pair.relative_dest.mid(output_data_dir_.size()).toUtf8();
            if (!package->writeFile(name.constData(), data, size_t(entry.size))) {
                logWarning(tr("[Build Tool] Can't pack file (%1) to package (%2).").arg(pair.relative_dest, package_path));
                ++failed;
            }
        }
    }
    if (!package->close()) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Can't finish package (%1).").arg(package_path));
        return false;
    }
    return true;
}

} // namespace build

/*
 * Collects a build's project files in two stages. First a UsedFilesSearcher, built on a fresh copy
 * of the walker prototype, walks dependencies from the selector's roots; its used records and used
 * file GUIDs become ContentFileGuid entries. Then, if a "source" folder exists next to the data
 * path, SourceScan walks it recursively. It reads each C++ or script file and reports quoted
 * strings that name a file the search saw but did not use; every hit that is not a script is
 * appended. Throughout, the listener's setValue serves both as progress and as the cancel check.
 */
#include "ContentFileGuids.h"

#include <build_tool_utils/UsedFilesSearcher.h>
#include <launcher_utils/BuildLog.h>

#include <editor_core/deps/DependenciesUtils.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/deps/ScriptParser.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFileSystemAssets.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneProperties.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneWholeFile.h>

#include <QDir>

#include <cstring>
#include <utility>

namespace build {

using deps::FileDependencies;
using Korvane::KGUID;

namespace {

// The search maps its progress onto 0..99 of 100; the final setValue in run sets 100.
constexpr int ProgressMaximum = 100;
constexpr int WalkMaximum = 99;

// A source file too large for the dependency walk to scan, or no regular file, holds no name.
QByteArray readSourceFile(const QString &path)
{
    QByteArray bytes;
    QString reason;
    // The size limit is the dependency walker's, so both scans give up on the same files. A
    // failure is only logged, and the scan goes on with whatever bytes holds.
    if (!Korvane::readWholeFile(path, deps::DependenciesWalker::MaxScannedFileSize, bytes, reason))
        logWarning("[Build Tool] Can't scan the source file (", path, "):", reason);
    return bytes;
}

// A property is named by its name, any other file by its virtual path. Properties are ".prop"
// files, so only those are looked up.
Korvane::String candidateKey(const KGUID &file_guid)
{
    const Korvane::StringStack<256> path = Korvane::FileSystem::getVirtualPath(file_guid);
    // fromRawData wraps the path without copying it just to test the suffix. A ".prop" file with
    // no matching property falls back to its virtual path.
    if (QByteArray::fromRawData(path.get(), int(std::strlen(path.get()))).endsWith(".prop")) {
        if (const Korvane::Ptr<Korvane::Property> property = Korvane::Properties::findPropertyByFileGUID(file_guid))
            return Korvane::String(property->getName());
    }
    return Korvane::String(path.get());
}

// The scan of the project's sources for files the used files search did not reach.
class SourceScan
{
public:
    using Running = std::function<bool()>;

    // The candidates are the file-kind dependency records the search did not use, keyed by
    // candidateKey. Two files with one key leave candidates_ pointing at the later one, while both
    // keep their GUID-to-key entry.
    SourceScan(const UsedFilesSearcher &searcher, Korvane::Vector<ContentFileGuid> &used_files, Running running,
               const ContentFileGuids::FileReader &read_file)
        : searcher_(searcher)
        , used_files_(used_files)
        , running_(std::move(running))
        , read_file_(read_file)
    {
        for (const ContentFileGuid &entry : used_files_)
            used_.insert(entry.guid);
        // Every GUID in the incoming list must be distinct, otherwise the set would be smaller
        // than the vector.
        KORVANE_ASSERT(static_cast<int>(used_.size()) == used_files_.size());
        for (auto it = searcher_.getDepsByFileGuid().begin(); it != searcher_.getDepsByFileGuid().end(); ++it) {
            if (used_.contains(it.key()) || it.value()->getKind() != FileDependencies::File)
                continue;
            const Korvane::String key = candidateKey(it.key());
            candidates_[key] = it.key();
            candidate_keys_[it.key()] = key;
        }
        for (const Korvane::String &extension : deps::utils::getScriptExtensions())
            script_extensions_.insert(extension);
        for (const Korvane::String &extension : script_extensions_)
            name_filters_ << QStringLiteral("*.") + QString::fromUtf8(extension.get());
        // Besides the script extensions, only these three C++ extensions are scanned.
        name_filters_ << QStringLiteral("*.hpp") << QStringLiteral("*.cxx") << QStringLiteral("*.hxx");
    }

    // False when it stopped: cancelled, or nothing is left to find.
    bool walk(const QString &folder)
    {
        // Scans this folder's files first, then recurses into subfolders depth-first. Symbolic
        // links are skipped, so a link cycle cannot recurse forever. A false result anywhere
        // unwinds the whole walk.
        const QDir dir(folder);
        for (const QFileInfo &file :
             dir.entryInfoList(name_filters_, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::NoSort)) {
            if (!scanFile(file.absoluteFilePath()))
                return false;
        }
        for (const QFileInfo &sub_folder :
             dir.entryInfoList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::NoSort)) {
            if (!walk(sub_folder.absoluteFilePath()))
                return false;
        }
        return true;
    }

private:
    bool scanFile(const QString &path)
    {
        // Checked before every file, so a cancel takes effect within one file. Once all candidates
        // are found, nothing is left to look for and the walk stops.
        if (!running_() || candidates_.size() == 0)
            return false;
        // The text ends at its first zero byte.
        const QByteArray text = read_file_(path);
        // The parser matches the text against candidates_ keys; each GUID it reports goes through
        // listFound.
        for (const KGUID &guid : deps::ScriptParser::findFilesInQuotedStrings(text.constData(), candidates_))
            listFound(guid);
        return true;
    }

    void listFound(const KGUID &guid)
    {
        // A file has one key; a key replaced by a later file no longer names this one.
        const auto key = candidate_keys_.find(guid);
        if (key != candidate_keys_.end()) {
            // The key is dropped only if it still names this GUID. For example, if B replaced A
            // under "x", finding B removes "x" but finding A would not.
            if (candidates_.value(*key) == guid)
                candidates_.remove(*key);
            candidate_keys_.erase(key);
        }
        // Guards against a GUID reported more than once.
        if (used_.contains(guid))
            return;
        // Recorded even for scripts, so each found script is handled once and then ignored.
        used_.insert(guid);
        const FileDependencies *file_deps = searcher_.getDepsByFileGuid().value(guid, nullptr);
        SOFT_ASSERT(file_deps);
        // A script that the sources name goes with them, not as a content file.
        const Korvane::String extension(Korvane::FileSystem::getExtension(file_deps->getFileId()).get());
        if (script_extensions_.contains(extension))
            return;
        // Appends straight to the caller's result vector.
        used_files_.append(ContentFileGuid{guid, file_deps->getKind()});
    }

    const UsedFilesSearcher &searcher_;
    Korvane::Vector<ContentFileGuid> &used_files_;
    Running running_;
    const ContentFileGuids::FileReader &read_file_;
    Korvane::Hash<KGUID> used_;
    Korvane::HashMap<Korvane::String, KGUID> candidates_;
    Korvane::HashMap<KGUID, Korvane::String> candidate_keys_;
    Korvane::Hash<Korvane::String> script_extensions_;
    QStringList name_filters_;
};

// Primary is tested before runtime; a GUID that is neither counts as a plain file.
uint8_t kindOf(const KGUID &guid)
{
    if (Korvane::FileSystemAssets::isPrimary(guid))
        return FileDependencies::PrimaryRuntime;
    if (Korvane::FileSystemAssets::isRuntime(guid))
        return FileDependencies::OtherRuntime;
    return FileDependencies::File;
}

} // namespace

// readSourceFile is the default reader until setFileReader replaces it.
ContentFileGuids::ContentFileGuids(std::unique_ptr<deps::DependenciesWalker> deps_walker,
                                   std::shared_ptr<const AssetPathExaminer> root_files_selector)
    : deps_walker_(std::move(deps_walker))
    , root_files_selector_(std::move(root_files_selector))
    , read_file_(readSourceFile)
{
    KORVANE_ASSERT(deps_walker_ && root_files_selector_);
}

void ContentFileGuids::setFileReader(FileReader reader)
{
    read_file_ = std::move(reader);
}

bool ContentFileGuids::run(core::ProgressListener *listener, Korvane::Vector<ContentFileGuid> &used_files)
{
    listener->setDescription(tr("Looking for asset dependencies."));
    // Each run copies the prototype, so runs never share walker state.
    UsedFilesSearcher searcher(std::make_unique<deps::DependenciesWalker>(*deps_walker_), root_files_selector_);
    const bool found = searcher.run([listener](int max, int value) {
        // For example max 200, value 50 gives 99 * 50 / 200 = 24; a max of 0 shows 0.
        return listener->setValue(ProgressMaximum, max > 0 ? WalkMaximum * value / max : 0);
    });
    // When the search fails, used_files keeps its old contents.
    if (found) {
        listener->setDescription(tr("Analyzing asset dependencies."));
        Korvane::Vector<ContentFileGuid> result;
        result.reserve(searcher.getUsedDeps().size() + searcher.getUsedFileGuids().size());
        for (const FileDependencies *deps : searcher.getUsedDeps())
            result.append(ContentFileGuid{deps->getFileId(), deps->getKind()});
        for (const KGUID &guid : searcher.getUsedFileGuids())
            result.append(ContentFileGuid{guid, kindOf(guid)});
        const QString source_folder = core::getDirectoryPath(fs::getDataPath()) + QStringLiteral("source");
        if (QFileInfo(source_folder).isDir()) {
            SourceScan scan(searcher, result,
                            [listener] { return listener->setValue(ProgressMaximum, ProgressMaximum); }, read_file_);
            // The walk's result is ignored; a cancel during the scan shows up in the final
            // setValue instead.
            scan.walk(source_folder);
        }
        // Files added by a scan that was cut short are kept.
        used_files = std::move(result);
    }
    return listener->setValue(ProgressMaximum, ProgressMaximum);
}

} // namespace build

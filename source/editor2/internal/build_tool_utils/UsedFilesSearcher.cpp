/*
 * Finds what a build needs from one walk of all assets. run clears every piece of state, indexes
 * the walk's records by runtime and file GUID, picks roots through the examiner, then walks depth
 * first from each root. The maps, the visited set and both result lists are shared by the
 * recursive helpers and are only meaningful after buildMaps. The visited set mixes file and
 * runtime GUIDs, so a record reached by either GUID is added once.
 */
#include "UsedFilesSearcher.h"

#include <launcher_utils/BuildLog.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneProperties.h>

#include <utility>

namespace build {

using deps::FileDependencies;
using Korvane::KGUID;

namespace {

QString virtualPath(const KGUID &file_guid)
{
    return QString::fromUtf8(Korvane::FileSystem::getVirtualPath(file_guid).get());
}

} // namespace

UsedFilesSearcher::UsedFilesSearcher(std::unique_ptr<deps::DependenciesWalker> walker,
                                     std::shared_ptr<const AssetPathExaminer> root_files_selector)
    : walker_(std::move(walker))
    , root_files_selector_(std::move(root_files_selector))
{
    KORVANE_ASSERT(walker_ && root_files_selector_);
    // This constructor forwards the walk to the owned walker, so run only ever calls walk_.
    walk_ = [walker = walker_.get()](const deps::DependenciesWalker::Progress &progress) {
        return walker->runAllAssets(progress);
    };
}

UsedFilesSearcher::UsedFilesSearcher(Walk walk, std::shared_ptr<const AssetPathExaminer> root_files_selector)
    : walk_(std::move(walk))
    , root_files_selector_(std::move(root_files_selector))
{
    KORVANE_ASSERT(walk_ && root_files_selector_);
}

bool UsedFilesSearcher::run(const deps::DependenciesWalker::Progress &progress)
{
    roots_.clear();
    deps_by_rt_guid_.clear();
    deps_by_file_guid_.clear();
    visited_.clear();
    used_deps_.clear();
    used_file_guids_.clear();
    // The maps hold pointers into deps_, so they must be rebuilt after every walk. used_deps_
    // takes each record at most once, so the record count bounds it.
    deps_ = walk_(progress);
    used_deps_.reserve(deps_.size());
    buildMaps();
    selectRoots();
    for (const FileDependencies *root : roots_)
        addUsedDeps(*root);
    // The result only reports whether records exist; finding no roots still returns true.
    return deps_.size() > 0;
}

void UsedFilesSearcher::buildMaps()
{
    deps_by_rt_guid_.reserve(deps_.size());
    deps_by_file_guid_.reserve(deps_.size());
    for (const FileDependencies &deps : deps_) {
        // File and runtime GUIDs are expected to be unique across the walk.
        KORVANE_ASSERT(!deps_by_rt_guid_.contains(deps.getRuntimeId()));
        KORVANE_ASSERT(!deps_by_file_guid_.contains(deps.getFileId()));
        deps_by_rt_guid_.insert(deps.getRuntimeId(), &deps);
        deps_by_file_guid_.insert(deps.getFileId(), &deps);
    }
}

void UsedFilesSearcher::selectRoots()
{
    for (const FileDependencies &deps : deps_) {
        // Only file records with a valid asset GUID can be roots; runtime records join through
        // their file's descendants.
        if (deps.getKind() != FileDependencies::File || !deps.getAssetId().isValid())
            continue;
        const QString path = virtualPath(deps.getFileId());
        const AssetPathExaminer::Flags flags = root_files_selector_->examine(path);
        if (!flags.source && !flags.runtime)
            continue;
        // Example: source only, with a primary runtime found, adds the file and warns that its
        // runtime is dropped. Runtime only, without a primary runtime, adds nothing and warns.
        const FileDependencies *primary = findPrimaryRuntime(deps);
        if (flags.source)
            roots_.append(&deps);
        if (flags.runtime && primary)
            roots_.append(primary);
        if (flags.source && !flags.runtime && primary)
            logWarning("[Build Tool] This file has a runtime, file(", path, "), but the runtime is not copied.");
        if (!flags.source && flags.runtime && !primary)
            logWarning("[Build Tool] This file is not copied and doesn't have a runtime, file(", path, ")");
    }
}

const FileDependencies *UsedFilesSearcher::findPrimaryRuntime(const FileDependencies &file) const
{
    // Descendants are looked up by runtime GUID, and the first PrimaryRuntime wins. A missing one
    // fails the assertion but is otherwise skipped.
    for (const KGUID &guid : file.getDescendants()) {
        const FileDependencies *descendant = deps_by_rt_guid_.value(guid, nullptr);
        KORVANE_ASSERT(descendant);
        if (descendant && descendant->getKind() == FileDependencies::PrimaryRuntime)
            return descendant;
    }
    return nullptr;
}

void UsedFilesSearcher::addUsedDeps(const FileDependencies &deps)
{
    // Marking both GUIDs before recursing stops cycles through use or parent links. It also makes
    // a later use of the runtime GUID return early.
    if (visited_.contains(deps.getFileId()))
        return;
    visited_.insert(deps.getFileId());
    visited_.insert(deps.getRuntimeId());
    used_deps_.append(&deps);
    for (const KGUID &guid : deps.getUsed())
        addUsedGuid(guid);
    if (deps.getParent().isValid())
        addParentRuntime(deps.getParent());
}

void UsedFilesSearcher::addUsedGuid(const KGUID &file_or_rt_guid)
{
    KORVANE_ASSERT(file_or_rt_guid.isValid());
    if (visited_.contains(file_or_rt_guid))
        return;
    KGUID file_guid;
    if (const FileDependencies *deps = findDeps(file_or_rt_guid, file_guid)) {
        addUsedDeps(*deps);
        return;
    }
    // The GUID may stand for itself: whether its file was known is asked before marking it.
    const bool file_known = file_guid.isValid() && visited_.contains(file_guid);
    visited_.insert(file_or_rt_guid);
    // Example: a material whose file has no record is marked, and its file GUID is listed. A
    // second material in that file is only marked.
    if (!file_guid.isValid() || file_known)
        return;
    used_file_guids_.append(file_guid);
    visited_.insert(file_guid);
}

void UsedFilesSearcher::addParentRuntime(const KGUID &parent_runtime_guid)
{
    KORVANE_ASSERT(parent_runtime_guid.isValid());
    if (visited_.contains(parent_runtime_guid))
        return;
    const FileDependencies *parent_file_deps = deps_by_rt_guid_.value(parent_runtime_guid, nullptr);
    KORVANE_ASSERT(parent_file_deps);
    if (parent_file_deps)
        addUsedDeps(*parent_file_deps);
}

// This tries the GUID as a runtime, then as a file, then resolves its owning file through the file
// system, materials or properties. file_guid is set even when no record is found, which
// addUsedGuid relies on. When the GUID is itself the file, the file map is not asked twice.
const FileDependencies *UsedFilesSearcher::findDeps(const KGUID &guid, KGUID &file_guid) const
{
    if (const FileDependencies *deps = deps_by_rt_guid_.value(guid, nullptr))
        return deps;
    if (const FileDependencies *deps = deps_by_file_guid_.value(guid, nullptr))
        return deps;
    if (Korvane::FileSystem::isFileExist(guid)) {
        file_guid = guid;
    } else if (const Korvane::Ptr<Korvane::Material> material = Korvane::Materials::findMaterialByGUID(guid)) {
        file_guid = Korvane::FileSystem::getGUID(material->getFilePath());
    } else if (const Korvane::Ptr<Korvane::Property> property = Korvane::Properties::findPropertyByGUID(guid)) {
        file_guid = property->getFileGUID();
    }
    if (file_guid.isValid() && file_guid != guid)
        return deps_by_file_guid_.value(file_guid, nullptr);
    return nullptr;
}

} // namespace build

#pragma once

#include <build_tool_core/AssetPathExaminer.h>

#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneVector.h>

#include <functional>
#include <memory>

namespace build {

// Which project files and runtimes a build needs: the files the examiner wants for their own
// sake (the roots) and, depth first, everything they use, their parent runtimes included. A file
// reached only by GUID without a record of its own (a material's or property's file) is listed
// by its file GUID. Runs on the build's worker thread.
class UsedFilesSearcher
{
public:
    using Records = Korvane::Vector<deps::FileDependencies>;
    using Walk = std::function<Records(const deps::DependenciesWalker::Progress &progress)>;
    using RecordsByGuid = Korvane::HashMap<Korvane::KGUID, const deps::FileDependencies *>;

    // Both are required (hard assertion).
    UsedFilesSearcher(std::unique_ptr<deps::DependenciesWalker> walker,
                      std::shared_ptr<const AssetPathExaminer> root_files_selector);
    // Lets tests hand in the records of a walk.
    UsedFilesSearcher(Walk walk, std::shared_ptr<const AssetPathExaminer> root_files_selector);

    // Walks all assets and searches from scratch; false when the walk gave no record (also when
    // `progress` stopped it).
    bool run(const deps::DependenciesWalker::Progress &progress);

    // In the order first reached; each once.
    const Korvane::Vector<const deps::FileDependencies *> &getUsedDeps() const { return used_deps_; }
    // Used file GUIDs without a record, in the order found; each once.
    const Korvane::Vector<Korvane::KGUID> &getUsedFileGuids() const { return used_file_guids_; }
    const RecordsByGuid &getDepsByFileGuid() const { return deps_by_file_guid_; }

private:
    void buildMaps();
    void selectRoots();
    const deps::FileDependencies *findPrimaryRuntime(const deps::FileDependencies &file) const;
    void addUsedDeps(const deps::FileDependencies &deps);
    void addUsedGuid(const Korvane::KGUID &file_or_rt_guid);
    void addParentRuntime(const Korvane::KGUID &parent_runtime_guid);
    const deps::FileDependencies *findDeps(const Korvane::KGUID &guid, Korvane::KGUID &file_guid) const;

    std::unique_ptr<deps::DependenciesWalker> walker_;
    Walk walk_;
    std::shared_ptr<const AssetPathExaminer> root_files_selector_;
    Records deps_;
    Korvane::Vector<const deps::FileDependencies *> roots_;
    RecordsByGuid deps_by_rt_guid_;
    RecordsByGuid deps_by_file_guid_;
    Korvane::Hash<Korvane::KGUID> visited_;
    Korvane::Vector<const deps::FileDependencies *> used_deps_;
    Korvane::Vector<Korvane::KGUID> used_file_guids_;
};

} // namespace build

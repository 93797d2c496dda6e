/*
 * Finds the nodes of one world's file that reference any of the given targets, and records each
 * such node's id, name and the targets it uses. The constructor indexes the walk's records and
 * maps each target to the runtime GUIDs of all its records. It then scans the world record's nodes
 * once, testing each node's used set against every target's GUID list. An invalid world, or a
 * world the walk did not meet, leaves nodes_ empty.
 */
#include <editor_core/as_deps/NodesUsingThisOneData.h>

#include "RecordIndex.h"

#include <algorithm>

namespace as_deps {

NodesUsingThisOneData::NodesUsingThisOneData(const Korvane::KGUID &world, Korvane::Vector<Korvane::KGUID> asset_or_rt_guids,
                                             Korvane::Vector<deps::FileDependencies> files)
    : world_(world)
    , targets_(std::move(asset_or_rt_guids))
    , files_(std::move(files))
{
    if (!world_.isValid())
        return;
    const detail::RecordIndex index(files_);
    const Korvane::Vector<int> world_records = index.recordsOf(world_);
    if (world_records.empty())
        return;
    // A node uses a target when it references one of the target's files.
    Korvane::Vector<Korvane::Vector<Korvane::KGUID>> target_files;
    for (const Korvane::KGUID &target : targets_) {
        Korvane::Vector<Korvane::KGUID> guids;
        // An asset target contributes the runtime ids of its file and of its runtimes; a target
        // the walk did not meet gets an empty list, which no node matches.
        for (const int record : index.recordsOf(target))
            guids.append(files_[size_t(record)].getRuntimeId());
        target_files.append(std::move(guids));
    }
    // The world's file comes first among its records.
    for (const deps::NodeDependencies &node : files_[size_t(world_records.first())].getNodes()) {
        Node use;
        for (int t = 0; t < targets_.size(); ++t) {
            const Korvane::Vector<Korvane::KGUID> &guids = target_files[size_t(t)];
            if (std::any_of(guids.begin(), guids.end(), [&](const Korvane::KGUID &guid) { return node.used.contains(guid); }))
                use.targets.append(targets_[size_t(t)]);
        }
        // Nodes that use no target are dropped, so nodes_ holds only users, in the file's node
        // order.
        if (use.targets.empty())
            continue;
        use.id = node.id;
        use.name = node.name;
        nodes_.append(std::move(use));
    }
}

} // namespace as_deps

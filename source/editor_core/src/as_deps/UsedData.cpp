/*
 * Collects, for each target, the sorted distinct GUIDs that its records use or have lost. The
 * target's own records come from RecordIndex. References among those records are skipped, so an
 * asset's file that uses its own runtime does not list it.
 */
#include <editor_core/as_deps/UsedData.h>

#include "RecordIndex.h"

#include <algorithm>
#include <vector>

namespace as_deps {

namespace {

// Sorts the GUIDs, drops duplicates and copies them into a Korvane vector; for example {b, a, b}
// becomes {a, b}.
Korvane::Vector<Korvane::KGUID> sorted(std::vector<Korvane::KGUID> guids)
{
    std::sort(guids.begin(), guids.end());
    guids.erase(std::unique(guids.begin(), guids.end()), guids.end());
    return Korvane::Vector<Korvane::KGUID>(guids.data(), guids.data() + guids.size());
}

} // namespace

UsedData::UsedData(Korvane::Vector<Korvane::KGUID> asset_or_rt_guids, Korvane::Vector<deps::FileDependencies> files)
    : targets_(std::move(asset_or_rt_guids))
    , files_(std::move(files))
{
    const detail::RecordIndex index(files_);
    for (const Korvane::KGUID &target : targets_) {
        const Korvane::Vector<int> own = index.recordsOf(target);
        std::vector<Korvane::KGUID> used, lost;
        auto addUsed = [&](const Korvane::KGUID &guid) {
            // recordOf gives -1 for a GUID the walk did not meet, and own never holds -1, so such
            // a GUID is kept as used.
            if (!own.contains(index.recordOf(guid)))
                used.push_back(guid);
        };
        for (const int record : own) {
            const deps::FileDependencies &file = files_[size_t(record)];
            for (const Korvane::KGUID &guid : file.getUsed())
                addUsed(guid);
            // A valid parent counts as used, like an entry of getUsed.
            if (file.getParent().isValid())
                addUsed(file.getParent());
            // Lost GUIDs are not checked against the target's own records.
            for (const Korvane::KGUID &guid : file.getLost())
                lost.push_back(guid);
        }
        // A target with no records still gets empty used and lost entries.
        used_[target] = sorted(std::move(used));
        lost_[target] = sorted(std::move(lost));
    }
}

} // namespace as_deps

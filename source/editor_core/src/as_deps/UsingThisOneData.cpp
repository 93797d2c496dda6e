/*
 * Finds, for each target, the records of other assets that use it. A first pass inverts the walk:
 * every used or parent GUID that names a record gets the using record's runtime id added as a
 * user. A second pass gathers the users of each target's records, drops those that belong to the
 * target's own asset, and stores their positions sorted and distinct. getUsers turns those
 * positions into pointers into files_.
 */
#include <editor_core/as_deps/UsingThisOneData.h>

#include "RecordIndex.h"

#include <algorithm>
#include <vector>

namespace as_deps {

UsingThisOneData::UsingThisOneData(Korvane::Vector<Korvane::KGUID> asset_or_rt_guids,
                                   Korvane::Vector<deps::FileDependencies> files)
    : targets_(std::move(asset_or_rt_guids))
    , files_(std::move(files))
{
    const detail::RecordIndex index(files_);
    for (const deps::FileDependencies &user : files_) {
        auto addUser = [&](const Korvane::KGUID &used) {
            const int record = index.recordOf(used);
            if (record >= 0)
                files_[size_t(record)].addUser(user.getRuntimeId());
        };
        for (const Korvane::KGUID &used : user.getUsed())
            addUser(used);
        if (user.getParent().isValid())
            addUser(user.getParent());
    }

    for (const Korvane::KGUID &target : targets_) {
        const Korvane::Vector<int> own = index.recordsOf(target);
        if (own.empty())
            continue;
        // The asset id comes from the target's first record; when it is invalid, no user is
        // filtered out.
        const Korvane::KGUID &asset = files_[size_t(own.first())].getAssetId();
        std::vector<int> users;
        for (const int record : own)
            for (const Korvane::KGUID &user : files_[size_t(record)].getUsers()) {
                const int position = index.recordOf(user);
                // Users inside the same asset are skipped, so an asset's runtime that uses its own
                // file does not count.
                if (!asset.isValid() || files_[size_t(position)].getAssetId() != asset)
                    users.push_back(position);
            }
        // Sorting then unique turns positions such as {4, 1, 4} into {1, 4}, since a record can
        // use several of the target's records.
        std::sort(users.begin(), users.end());
        users.erase(std::unique(users.begin(), users.end()), users.end());
        users_[target] = Korvane::Vector<int>(users.data(), users.data() + users.size());
    }
}

Korvane::Vector<const deps::FileDependencies *> UsingThisOneData::getUsers(const Korvane::KGUID &target) const
{
    Korvane::Vector<const deps::FileDependencies *> users;
    // The pointers point into files_, so they stay valid only while this object lives.
    for (const int record : users_.value(target))
        users.append(&files_[size_t(record)]);
    return users;
}

} // namespace as_deps

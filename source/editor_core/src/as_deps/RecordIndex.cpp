/*
 * Builds the two lookup tables from the walk's records and answers queries from them, trying the
 * asset table before the file table.
 */
#include "RecordIndex.h"

namespace as_deps::detail {

RecordIndex::RecordIndex(const Korvane::Vector<deps::FileDependencies> &files)
{
    by_file_.reserve(size_t(files.size()) * 2);
    for (int i = 0; i < files.size(); ++i) {
        const deps::FileDependencies &file = files[size_t(i)];
        // Runtime and file GUIDs share one map; a GUID that appears in several records maps to the
        // last of them.
        by_file_[file.getRuntimeId()] = i;
        by_file_[file.getFileId()] = i;
        if (file.getAssetId().isValid())
            by_asset_[file.getAssetId()].append(i);
    }
}

Korvane::Vector<int> RecordIndex::recordsOf(const Korvane::KGUID &asset_or_file) const
{
    // An asset GUID gives all its records in walk order, since positions are appended as i grows.
    const auto asset = by_asset_.find(asset_or_file);
    if (asset != by_asset_.end())
        return *asset;
    const int file = recordOf(asset_or_file);
    return file < 0 ? Korvane::Vector<int>() : Korvane::Vector<int>{file};
}

} // namespace as_deps::detail

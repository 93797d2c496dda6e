/*
 * Each query runs on the shared file-system index through detail::readIndex, and the answer is
 * whatever the query returned. The fallback, false or the empty KGUID, stands if readIndex never
 * calls the query. resolveAsset keeps a GUID that is already an asset and otherwise returns the
 * asset whose meta lists it.
 */
#include <korvane/KorvaneFileSystemAssets.h>

#include "FileSystemInternal.h"

namespace Korvane {

namespace {

template <typename Result, typename Query>
Result askIndex(Result fallback, Query query)
{
    Result result = fallback;
    detail::readIndex([&](const detail::FileSystemIndex &index) { result = query(index); });
    return result;
}

} // namespace

bool FileSystemAssets::isRuntime(const KGUID &guid)
{
    return askIndex(false, [&](const detail::FileSystemIndex &index) { return index.isRuntime(guid); });
}

bool FileSystemAssets::isPrimary(const KGUID &guid)
{
    return askIndex(false, [&](const detail::FileSystemIndex &index) { return index.isPrimary(guid); });
}

KGUID FileSystemAssets::getAssetGUID(const KGUID &runtime_guid)
{
    return askIndex(KGUID(), [&](const detail::FileSystemIndex &index) { return index.assetOf(runtime_guid); });
}

KGUID FileSystemAssets::resolveAsset(const KGUID &guid)
{
    return askIndex(KGUID(), [&](const detail::FileSystemIndex &index) {
        // A GUID that is neither an asset nor listed gives the asset field of a default runtime
        // record.
        return index.isAsset(guid) ? guid : index.assetOf(guid);
    });
}

} // namespace Korvane

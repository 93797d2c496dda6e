#pragma once

#include <korvane/KorvaneGUID.h>

namespace Korvane {

// What the file system's index knows of assets and their runtimes, by GUID. The source runtime
// is the asset file itself; the other runtimes are the files an import writes under
// ".runtimes". Everything is false or empty while the file system is down.
class FileSystemAssets
{
public:
    // A runtime that a meta lists, other than a source: a file under ".runtimes".
    static bool isRuntime(const KGUID &guid);
    // The primary runtime of its asset.
    static bool isPrimary(const KGUID &guid);
    // The asset a runtime (its source included) belongs to; empty for any other GUID.
    static KGUID getAssetGUID(const KGUID &runtime_guid);
    // The asset owning a file: an asset GUID gives itself, a runtime its asset; plain files and
    // unknown GUIDs give the empty GUID.
    static KGUID resolveAsset(const KGUID &guid);
};

} // namespace Korvane

/*
 * Builds the default wildcard list once, on the first call: "*.cs" for its primary runtime only,
 * then nine extensions for the source file only.
 */
#include "AssetWildcard.h"

namespace build {

AssetWildcardList defaultAssetWildcards()
{
    // A function-local static is initialised once; each caller gets its own copy of the list.
    static const AssetWildcardList defaults = [] {
        AssetWildcardList list{{QStringLiteral("*.cs"), false, true}};
        for (const char *pattern : {"*.h", "*.path", "*.physics", "*.prop", "*.render", "*.sound", "*.track",
                                    "*.ypk", "*.world"})
            list.append({QString::fromLatin1(pattern), true, false});
        return list;
    }();
    return defaults;
}

} // namespace build

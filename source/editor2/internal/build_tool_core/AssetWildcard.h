#pragma once

#include <QString>
#include <QVector>

namespace build {

// A pattern over asset paths that forces matching assets into a build.
struct AssetWildcard
{
    QString pattern;
    bool source = false;  // the asset's source file goes in
    bool primary = false; // the asset's primary runtime goes in

    friend bool operator==(const AssetWildcard &a, const AssetWildcard &b)
    {
        return a.pattern == b.pattern && a.source == b.source && a.primary == b.primary;
    }
    friend bool operator!=(const AssetWildcard &a, const AssetWildcard &b) { return !(a == b); }
};

using AssetWildcardList = QVector<AssetWildcard>;

// "*.cs" as runtime, then the source-only kinds a build cannot find by references.
AssetWildcardList defaultAssetWildcards();

} // namespace build

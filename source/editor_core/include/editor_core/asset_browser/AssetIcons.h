#pragma once

#include <QIcon>
#include <QString>

namespace as {

// The picture of each asset type in the editor's resources; a plain file's for types without
// one of their own and for unknown codes.
QString assetTypeIconPath(int type);
// The icon of that picture, made once per type: equal types give the same icon (cacheKey).
const QIcon &assetTypeIcon(int type);

} // namespace as

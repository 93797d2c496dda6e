#pragma once

#include <QIcon>

namespace as {

// The icon that stands for an asset type until (or instead of) a picture of the asset: a
// rounded tile in the type's own colour with the type's first extension on it. Type 0 and
// unknown codes give a grey tile with "?". GUI thread only.
QIcon assetTypeIcon(int type);

} // namespace as

/*
 * Scales layout rectangles from the unit square to scene units, dropping those too small or not
 * finite.
 */
#include <core_base/widgets/TreemapScene.h>

#include <cmath>

namespace widgets {

std::optional<QRectF> treemapSceneRect(const QRectF &unit)
{
    // Example: the unit rectangle (0.25, 0, 0.5, 1) becomes (250, 0, 500, 1000).
    const double x = unit.x() * TreemapSceneSize;
    const double y = unit.y() * TreemapSceneSize;
    const double width = unit.width() * TreemapSceneSize;
    const double height = unit.height() * TreemapSceneSize;
    // Written so that NaN fails the size test.
    if (!(std::abs(width) >= TreemapMinRectSize) || !(std::abs(height) >= TreemapMinRectSize))
        return std::nullopt;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height))
        return std::nullopt;
    return QRectF(x, y, width, height);
}

} // namespace widgets

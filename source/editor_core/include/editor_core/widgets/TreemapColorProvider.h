#pragma once

#include <QColor>

namespace widgets {

// The colours of treemap groups: twelve hues, repeating from the thirteenth group on; the
// selection colour is a lighter form of the group's colour.
class TreemapColorProvider
{
public:
    static constexpr int ColorCount = 12;

    QColor getNormalColor(int group) const;
    QColor getSelectionColor(int group) const;
};

} // namespace widgets

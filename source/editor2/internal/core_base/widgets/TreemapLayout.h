#pragma once

#include <korvane/KorvaneVector.h>

#include <QRectF>

namespace widgets {

// Where a grouping put every item of a treemap: one rectangle in the unit square and one group
// index per item, both in item order.
struct TreemapLayout
{
    Korvane::Vector<QRectF> rects;
    Korvane::Vector<int> groups;
};

} // namespace widgets

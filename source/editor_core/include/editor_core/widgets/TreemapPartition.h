#pragma once

#include <korvane/KorvaneVector.h>

#include <QRectF>

#include <memory>

namespace widgets {

// Divides a rectangle among a list of weights: one rectangle per weight, in the order of the
// weights, each inside the target.
class ITreemapPartitionAlgo
{
public:
    virtual ~ITreemapPartitionAlgo() = default;
    virtual Korvane::Vector<QRectF> partition(const Korvane::Vector<double> &weights, QRectF target) const = 0;
};

// The squarified strip layout: weights fill strips laid one after another along the longer side
// of what is left of the target, each strip taking weights in order while its worst aspect ratio
// does not get worse. Areas are proportional to the weights. A weight that is not positive, or
// not a number, gets a zero-size rectangle at the target's top-left; when no weight is positive
// every rectangle is such. Infinite weights share the whole target equally and leave the finite
// ones at zero size, the limit of proportional areas.
std::unique_ptr<ITreemapPartitionAlgo> createSquarifyStripAlgo();

} // namespace widgets

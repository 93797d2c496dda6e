#pragma once

#include <core_base/widgets/TreemapLayout.h>

#include <editor_core/core/DisableCopyMove.h>

namespace widgets {

template <typename T>
class TreemapScene;

// A treemap grouping: decides which items belong together and lays every item of a scene out in
// the unit square (x, y, width and height from 0 to 1). It reads the scene's items, weight
// function and partition algorithm and changes nothing in it; it must give exactly one
// rectangle and one group index per item.
template <typename T>
class ITreemapGroupAlgo : public DisableCopyMove_::DisableCopyMove
{
public:
    virtual ~ITreemapGroupAlgo() = default;
    virtual TreemapLayout group(const TreemapScene<T> &scene) = 0;

protected:
    ITreemapGroupAlgo() = default;
};

} // namespace widgets

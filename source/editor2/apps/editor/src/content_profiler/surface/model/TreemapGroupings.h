#pragma once

#include "SurfaceItem.h"
#include "TreemapTraits.h"

#include <core_base/widgets/TreemapGrouping.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvanePair.h>

#include <QString>

#include <memory>

namespace prof {

using SurfaceGroupAlgo = widgets::ITreemapGroupAlgo<SurfaceItem>;

// The rows that draw the same surface of the same mesh file, on whatever node.
class GroupBySurface : public widgets::GroupByKey<SurfaceItem, Korvane::Pair<Korvane::KGUID, int>>
{
public:
    Korvane::Pair<Korvane::KGUID, int> key(const SurfaceItem &item) const override;
};

// The rows whose surface names agree up to the first underscore (case-sensitive); a name
// starting with one, and an empty name, have the empty prefix.
class GroupByPrefix : public widgets::GroupByKey<SurfaceItem, QString>
{
public:
    QString key(const SurfaceItem &item) const override;
};

std::unique_ptr<SurfaceGroupAlgo> createGroupBySurface();
std::unique_ptr<SurfaceGroupAlgo> createGroupByPrefix();

} // namespace prof

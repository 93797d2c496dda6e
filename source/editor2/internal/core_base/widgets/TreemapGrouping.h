#pragma once

#include <core_base/widgets/ITreemapGroupAlgo.h>
#include <core_base/widgets/TreemapScene.h>

#include <editor_core/widgets/TreemapPartition.h>

#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneVector.h>

#include <utility>

namespace widgets {

// The unit square that every grouping lays its items out in.
inline QRectF unitSquare()
{
    return QRectF(0.0, 0.0, 1.0, 1.0);
}

// No grouping: the items' weights, in item order, share the unit square; every item is in
// group 0.
template <typename T>
class GroupByDefault : public ITreemapGroupAlgo<T>
{
public:
    TreemapLayout group(const TreemapScene<T> &scene) override
    {
        const Korvane::Vector<T> &items = scene.items();
        Korvane::Vector<double> weights;
        weights.reserve(items.size());
        for (const T &item : items)
            weights.append(scene.weight()(item));
        TreemapLayout layout;
        layout.rects = scene.partitionAlgo().partition(weights, unitSquare());
        layout.groups = Korvane::Vector<int>(items.size(), 0);
        return layout;
    }
};

// Items with equal keys form a group. The groups come in the order their keys sit in a hash
// table reserved for the item count (neither first appearance nor key order); each group gets
// the sum of its items' weights, and its items share its rectangle in item order. Subclasses
// give only the key.
template <typename T, typename Key>
class GroupByKey : public ITreemapGroupAlgo<T>
{
public:
    using GroupList = Korvane::Vector<Korvane::Vector<int>>;

    TreemapLayout group(const TreemapScene<T> &scene) final
    {
        const Korvane::Vector<T> &items = scene.items();
        const auto &weight = scene.weight();
        const ITreemapPartitionAlgo &partition = scene.partitionAlgo();
        const GroupList groups = makeGroups(scene);

        Korvane::Vector<double> weights;
        weights.reserve(groups.size());
        for (const Korvane::Vector<int> &members : groups) {
            double sum = 0.0;
            for (int index : members)
                sum += weight(items[index]);
            weights.append(sum);
        }
        const Korvane::Vector<QRectF> group_rects = partition.partition(weights, unitSquare());

        TreemapLayout layout;
        layout.rects.resize(items.size());
        layout.groups.resize(items.size());
        for (int g = 0; g < int(groups.size()); ++g) {
            const Korvane::Vector<int> &members = groups[g];
            weights.clear();
            weights.reserve(members.size());
            for (int index : members)
                weights.append(weight(items[index]));
            const Korvane::Vector<QRectF> rects = partition.partition(weights, group_rects[g]);
            for (int j = 0; j < int(members.size()); ++j) {
                layout.rects[members[j]] = rects[j];
                layout.groups[members[j]] = g;
            }
        }
        return layout;
    }

    virtual Key key(const T &item) const = 0;

    // The item indexes of every key, ascending within a group, in the table's slot order.
    GroupList makeGroups(const TreemapScene<T> &scene) const
    {
        const Korvane::Vector<T> &items = scene.items();
        Korvane::HashMap<Key, Korvane::Vector<int>> table;
        table.reserve(items.size());
        for (int i = 0; i < int(items.size()); ++i)
            table[key(items[i])].append(i);
        GroupList groups;
        groups.reserve(table.size());
        for (auto it = table.begin(); it != table.end(); ++it)
            groups.append(std::move(*it));
        return groups;
    }
};

} // namespace widgets

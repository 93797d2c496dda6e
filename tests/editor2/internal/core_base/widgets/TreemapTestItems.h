#pragma once

#include <core_base/widgets/TreemapGrouping.h>
#include <core_base/widgets/TreemapItemTraits.h>

#include <editor_core/widgets/TreemapPartition.h>

#include <korvane/KorvaneGUID.h>

#include <QString>

#include <memory>
#include <vector>

// A small item type for the generic treemap: its id is the selection key.
struct Tile
{
    int id = 0;
    QString name;
    Korvane::KGUID guid;
    double weight = 1.0;
};

template <>
struct widgets::TreemapItemTraits<Tile>
{
    using Key = int;
    static const QString &label(const Tile &tile) { return tile.name; }
    static const Korvane::KGUID &thumbnailGuid(const Tile &tile) { return tile.guid; }
    static int key(const Tile &tile) { return tile.id; }
};

inline Korvane::KGUID testGuid(int n)
{
    Korvane::KGUID guid;
    guid.setString(QStringLiteral("5c00000000000000000000000000000000%1").arg(n, 6, 16, QLatin1Char('0')).toLatin1().constData());
    return guid;
}

// Records every call and gives each weight the whole target, so counts and targets show.
class RecordingPartition : public widgets::ITreemapPartitionAlgo
{
public:
    struct Call
    {
        std::vector<double> weights;
        QRectF target;
    };

    explicit RecordingPartition(std::shared_ptr<std::vector<Call>> calls)
        : calls_(std::move(calls))
    {
    }

    Korvane::Vector<QRectF> partition(const Korvane::Vector<double> &weights, QRectF target) const override
    {
        calls_->push_back({std::vector<double>(weights.begin(), weights.end()), target});
        return Korvane::Vector<QRectF>(weights.size(), target);
    }

private:
    std::shared_ptr<std::vector<Call>> calls_;
};

// A grouping that returns a fixed layout, to put any rectangle before the scene.
class FixedLayout : public widgets::ITreemapGroupAlgo<Tile>
{
public:
    explicit FixedLayout(widgets::TreemapLayout layout)
        : layout_(std::move(layout))
    {
    }
    widgets::TreemapLayout group(const widgets::TreemapScene<Tile> &) override { return layout_; }

private:
    widgets::TreemapLayout layout_;
};

// Groups tiles by the first letter of their name.
class GroupByInitial : public widgets::GroupByKey<Tile, QString>
{
public:
    QString key(const Tile &tile) const override { return tile.name.left(1); }
};

inline double tileWeight(const Tile &tile)
{
    return tile.weight;
}

#pragma once

#include <core_base/widgets/ITreemapGroupAlgo.h>
#include <core_base/widgets/TreemapItemTraits.h>
#include <core_base/widgets/TreemapLayout.h>
#include <core_base/widgets/TreemapSelection.h>

#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/widgets/TreemapColorProvider.h>
#include <editor_core/widgets/TreemapPartition.h>
#include <editor_core/widgets/TreemapRect.h>
#include <editor_core/widgets/TreemapSceneImpl.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneVector.h>

#include <QIcon>
#include <QMetaObject>
#include <QRectF>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace widgets {

// The scene's side in scene units: layouts come in the unit square and are scaled by it.
constexpr double TreemapSceneSize = 1000.0;
// The smallest width or height, in scene units, that still gets a rectangle.
constexpr double TreemapMinRectSize = double(1e-6f);

// A layout rectangle of the unit square in scene units; nothing when its width or height is
// below TreemapMinRectSize in absolute value, or any of its numbers is not finite. A negative
// size at or above the threshold is kept as it is.
std::optional<QRectF> treemapSceneRect(const QRectF &unit);

// The content of a treemap over items of type T: one rectangle per item, placed by the grouping
// algorithm and sized by the weight function, labelled, coloured by group and showing the
// thumbnail of the item's asset. Every change of items, grouping or weight lays everything out
// again: grouping, rectangles, selection index, icons, in that order. GUI thread only.
template <typename T>
class TreemapScene
{
public:
    using Traits = TreemapItemTraits<T>;
    using WeightFunction = std::function<double(const T &)>;

    // `thumbnails` may be null (no icons); it must outlive the scene.
    explicit TreemapScene(ThumbnailProvider *thumbnails)
        : TreemapScene(thumbnails, createSquarifyStripAlgo())
    {
    }

    // With another partition algorithm in place of the squarified strips.
    TreemapScene(ThumbnailProvider *thumbnails, std::unique_ptr<ITreemapPartitionAlgo> partition)
        : impl_(rects_)
        , selection_(this)
        , thumbnails_(thumbnails)
        , partition_algo_(std::move(partition))
    {
        // The graphics scene is the connection's context, so the connection ends with it at the
        // latest; the provider's other receivers are never touched.
        if (thumbnails_)
            thumbnail_connection_ = QObject::connect(
                thumbnails_, &ThumbnailProvider::updateThumbnail, &impl_,
                [this](const Korvane::KGUID &guid, const QIcon &icon) { onThumbnail(guid, icon); },
                Qt::DirectConnection);
        impl_.setSceneRect(0.0, 0.0, TreemapSceneSize, TreemapSceneSize);
    }

    ~TreemapScene() { QObject::disconnect(thumbnail_connection_); }

    TreemapScene(const TreemapScene &) = delete;
    TreemapScene &operator=(const TreemapScene &) = delete;

    void setItems(Korvane::Vector<T> items)
    {
        // Removing the old rectangles below makes Qt report selection changes while the index
        // still describes the old items: the selection answers no keys until it is rebuilt.
        selection_.invalidateIndex();
        items_ = std::move(items);
        relayout();
    }

    void setGroupAlgo(std::unique_ptr<ITreemapGroupAlgo<T>> algo)
    {
        group_algo_ = std::move(algo);
        relayout();
    }

    void setWeightFunction(WeightFunction weight)
    {
        weight_ = std::move(weight);
        relayout();
    }

    void relayout()
    {
        KORVANE_ASSERT_MSG(group_algo_, "a treemap lays out only with a grouping");
        KORVANE_ASSERT_MSG(items_.empty() || weight_, "a treemap with items needs a weight function");
        layout_ = group_algo_->group(*this);
        KORVANE_ASSERT_MSG(layout_.rects.size() == items_.size() && layout_.groups.size() == items_.size(),
                           "a treemap grouping gives one rectangle and one group per item");
        createRects();
        selection_.rebuildIndex();
        updateIcons();
    }

    // What the groupings read.
    const Korvane::Vector<T> &items() const { return items_; }
    const WeightFunction &weight() const { return weight_; }
    const ITreemapPartitionAlgo &partitionAlgo() const { return *partition_algo_; }

    // One slot per item, null where the item has no rectangle.
    const Korvane::Vector<TreemapRect *> &rects() const { return rects_; }
    const TreemapLayout &layout() const { return layout_; }
    // The items showing each asset's thumbnail, ascending.
    const Korvane::HashMap<Korvane::KGUID, Korvane::Vector<int>> &iconIndex() const { return icon_index_; }

    TreemapSceneImpl &impl() { return impl_; }
    const TreemapSceneImpl &impl() const { return impl_; }
    TreemapSelection<T> &selection() { return selection_; }
    const TreemapSelection<T> &selection() const { return selection_; }

private:
    void createRects()
    {
        // The graphics scene owns and deletes the rectangles; the slots are emptied first, so a
        // selection report on the way never meets a deleted one.
        std::fill(rects_.begin(), rects_.end(), nullptr);
        impl_.clear();
        rects_.clear();
        rects_.resize(items_.size(), nullptr);
        for (int i = 0; i < int(items_.size()); ++i) {
            const std::optional<QRectF> area = treemapSceneRect(layout_.rects[i]);
            if (!area)
                continue;
            auto *rect = new TreemapRect(area->x(), area->y(), area->width(), area->height());
            rect->setText(Traits::label(items_[i]));
            const int group = layout_.groups[i];
            rect->setColors(colors_.getNormalColor(group), colors_.getSelectionColor(group));
            rects_[i] = rect;
            impl_.addItem(rect);
        }
    }

    void updateIcons()
    {
        if (!thumbnails_)
            return;
        icon_index_.clear();
        icon_index_.reserve(items_.size());
        for (int i = 0; i < int(items_.size()); ++i) {
            if (!rects_[i])
                continue;
            const Korvane::KGUID &guid = Traits::thumbnailGuid(items_[i]);
            rects_[i]->setIcon(QIcon(thumbnails_->requestIcon(guid)));
            icon_index_[guid].append(i);
        }
    }

    void onThumbnail(const Korvane::KGUID &guid, const QIcon &icon)
    {
        const auto found = icon_index_.find(guid);
        if (found == icon_index_.end())
            return;
        for (int index : *found)
            rects_[index]->setIcon(icon);
    }

    Korvane::Vector<T> items_;
    Korvane::Vector<TreemapRect *> rects_;
    TreemapLayout layout_;
    TreemapSceneImpl impl_;
    TreemapSelection<T> selection_;
    TreemapColorProvider colors_;
    ThumbnailProvider *thumbnails_;
    Korvane::HashMap<Korvane::KGUID, Korvane::Vector<int>> icon_index_;
    std::unique_ptr<ITreemapPartitionAlgo> partition_algo_;
    std::unique_ptr<ITreemapGroupAlgo<T>> group_algo_;
    WeightFunction weight_;
    QMetaObject::Connection thumbnail_connection_;
};

} // namespace widgets

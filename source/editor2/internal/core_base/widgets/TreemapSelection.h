#pragma once

#include <core_base/widgets/TreemapItemTraits.h>

#include <editor_core/widgets/TreemapRect.h>
#include <editor_core/widgets/TreemapSceneImpl.h>
#include <editor_core/widgets/TreemapSelectionBase.h>

#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneVector.h>

#include <QGraphicsItem>

#include <cstdint>

namespace widgets {

template <typename T>
class TreemapScene;

// Translates between the selected rectangles of a treemap scene and the keys of their items,
// and announces every change of the rectangle selection as selectionChanged().
template <typename T>
class TreemapSelection : public TreemapSelectionBase
{
public:
    using Key = typename TreemapItemTraits<T>::Key;

    explicit TreemapSelection(TreemapScene<T> *scene)
        : scene_(scene)
    {
        connect(&scene_->impl(), &QGraphicsScene::selectionChanged, this, &TreemapSelectionBase::selectionChanged);
    }

    // Indexes the scene's current items and rectangles; of two items with the same key the later
    // one is found.
    void rebuildIndex()
    {
        const Korvane::Vector<T> &items = scene_->items();
        item_index_.clear();
        item_index_.reserve(items.size());
        for (int i = 0; i < int(items.size()); ++i)
            item_index_[TreemapItemTraits<T>::key(items[i])] = i;
        const Korvane::Vector<TreemapRect *> &rects = scene_->rects();
        rect_index_.clear();
        rect_index_.reserve(items.size());
        for (int i = 0; i < int(rects.size()); ++i)
            if (rects[i])
                rect_index_[addressOf(rects[i])] = i;
        index_current_ = true;
    }

    // The scene is about to take over new items: until the next rebuildIndex the indexes name
    // old items, so the selection answers as if nothing were selected.
    void invalidateIndex() { index_current_ = false; }

    // One key per selected rectangle, in the order the graphics scene lists them.
    Korvane::Vector<Key> selectedPairs() const
    {
        Korvane::Vector<Key> pairs;
        if (!index_current_)
            return pairs;
        const QList<QGraphicsItem *> selected = scene_->impl().selectedItems();
        pairs.reserve(size_t(selected.size()));
        const Korvane::Vector<T> &items = scene_->items();
        for (QGraphicsItem *item : selected) {
            const auto found = rect_index_.find(addressOf(item));
            if (found != rect_index_.end())
                pairs.append(TreemapItemTraits<T>::key(items[*found]));
        }
        return pairs;
    }

    // Selects exactly the rectangles of these keys. Clearing an earlier selection is announced at
    // once; the new selection is announced once at the end, however many rectangles it has.
    void selectPairs(const Korvane::Vector<Key> &pairs)
    {
        TreemapSceneImpl &impl = scene_->impl();
        impl.clearSelection();
        if (index_current_) {
            const Blocker blocker(impl);
            const Korvane::Vector<TreemapRect *> &rects = scene_->rects();
            for (const Key &pair : pairs) {
                const auto found = item_index_.find(pair);
                if (found != item_index_.end() && rects[*found])
                    rects[*found]->setSelected(true);
            }
        }
        emit selectionChanged();
    }

private:
    // Blocks the graphics scene's signals and gives back the earlier state on every way out.
    class Blocker
    {
    public:
        explicit Blocker(QObject &object)
            : object_(object)
            , was_blocked_(object.blockSignals(true))
        {
        }
        ~Blocker() { object_.blockSignals(was_blocked_); }
        Blocker(const Blocker &) = delete;
        Blocker &operator=(const Blocker &) = delete;

    private:
        QObject &object_;
        bool was_blocked_;
    };

    static uint64_t addressOf(const void *item) { return uint64_t(reinterpret_cast<uintptr_t>(item)); }

    TreemapScene<T> *scene_;
    Korvane::HashMap<Key, int> item_index_;
    Korvane::HashMap<uint64_t, int> rect_index_;
    bool index_current_ = true;
};

} // namespace widgets

#pragma once

#include <core_base/widgets/TreemapGrouping.h>

#include <editor_core/fs/PathUtils.h>

#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneVector.h>

#include <QString>

#include <memory>

namespace widgets {

// Groupings of items that carry a file path in a `path` member.

// Items with the same extension (letter case as in the path) form a group.
template <typename T>
class GroupByExt : public GroupByKey<T, QString>
{
public:
    QString key(const T &item) const override { return core::getExtension(item.path); }
};

template <typename T>
std::unique_ptr<ITreemapGroupAlgo<T>> createGroupByExt()
{
    return std::make_unique<GroupByExt<T>>();
}

// The folder tree: every folder's block holds the blocks of its subfolders, then one block of
// the files directly in it, which is one group. Subfolders come in the order they were first
// met and are laid out before their folder's own files, so groups are numbered as the walk
// finishes folders, depth first; a folder holding only subfolders takes no group number. The
// root is the empty path.
template <typename T>
class GroupByDir : public ITreemapGroupAlgo<T>
{
public:
    TreemapLayout group(const TreemapScene<T> &scene) override
    {
        items_ = &scene.items();
        weight_ = &scene.weight();
        partition_ = &scene.partitionAlgo();
        next_group_ = 0;
        own_weight_.clear();
        total_weight_.clear();
        files_.clear();
        subdirs_.clear();
        layout_ = TreemapLayout();
        layout_.rects.resize(items_->size());
        layout_.groups.resize(items_->size(), 0);

        for (int i = 0; i < int(items_->size()); ++i) {
            const double weight = (*weight_)((*items_)[i]);
            QString dir = core::getDirectoryPath((*items_)[i].path);
            files_[dir].append(i);
            own_weight_[dir] += weight;
            while (true) {
                // A folder enters the totals once, when it is first met: then it joins its
                // parent's subfolders, so the lists stay in first-met order without a search.
                const bool first_met = !total_weight_.contains(dir);
                total_weight_[dir] += weight;
                if (dir.isEmpty())
                    break;
                QString parent = core::getDirectoryPath(dir);
                if (first_met)
                    subdirs_[parent].append(dir);
                dir = std::move(parent);
            }
        }
        layoutDirectory(QString(), unitSquare());
        items_ = nullptr;
        weight_ = nullptr;
        partition_ = nullptr;
        return std::move(layout_);
    }

private:
    void layoutDirectory(const QString &dir, const QRectF &rect)
    {
        const auto children = subdirs_.find(dir);
        if (children == subdirs_.end()) {
            layoutFiles(dir, rect);
            return;
        }
        Korvane::Vector<double> weights;
        weights.reserve(children->size() + 1);
        weights.append(own_weight_.value(dir, 0.0));
        for (const QString &child : *children)
            weights.append(total_weight_.value(child, 0.0));
        const Korvane::Vector<QRectF> rects = partition_->partition(weights, rect);
        // A copy: the recursion reads the table, which it never changes, but keep the list
        // independent of the slot it lives in.
        const Korvane::Vector<QString> list = *children;
        for (int k = 0; k < int(list.size()); ++k)
            layoutDirectory(list[k], rects[k + 1]);
        layoutFiles(dir, rects[0]);
    }

    void layoutFiles(const QString &dir, const QRectF &rect)
    {
        const auto found = files_.find(dir);
        if (found == files_.end())
            return;
        Korvane::Vector<double> weights;
        weights.reserve(found->size());
        for (int index : *found)
            weights.append((*weight_)((*items_)[index]));
        const Korvane::Vector<QRectF> rects = partition_->partition(weights, rect);
        for (int k = 0; k < int(found->size()); ++k) {
            layout_.rects[(*found)[k]] = rects[k];
            layout_.groups[(*found)[k]] = next_group_;
        }
        ++next_group_;
    }

    const Korvane::Vector<T> *items_ = nullptr;
    const typename TreemapScene<T>::WeightFunction *weight_ = nullptr;
    const ITreemapPartitionAlgo *partition_ = nullptr;
    int next_group_ = 0;
    Korvane::HashMap<QString, double> own_weight_;
    Korvane::HashMap<QString, double> total_weight_;
    Korvane::HashMap<QString, Korvane::Vector<int>> files_;
    Korvane::HashMap<QString, Korvane::Vector<QString>> subdirs_;
    TreemapLayout layout_;
};

} // namespace widgets

/*
 * Keeps a selection of distinct nodes, each with an optional list of sub-object indexes grouped by
 * an integer type. nodes_ and lists_ are parallel arrays: every addition or removal touches both
 * at the same position. Lookups compare raw pointers and take linear time.
 */
#include <editor_core/selection/SelectorNodes.h>

#include <korvane/Assert.h>

namespace KorvaneEditor {

using Korvane::Node;
using Korvane::Ptr;

void IndexList::extend(int type, int index)
{
    // operator[] creates the set for a new type, and the set ignores an index that is already
    // there.
    indexes_[type].insert(index);
}

std::set<int> IndexList::getSubObjectIndexes(int type) const
{
    const auto found = indexes_.find(type);
    return found != indexes_.end() ? found->second : std::set<int>();
}

SelectorNodes::SelectorNodes()
    : Selector(SELECTOR_NODES)
{
}

SelectorNodes::~SelectorNodes() = default;

std::unique_ptr<SelectorNodes> SelectorNodes::createObjectsSelector(const Korvane::Vector<Ptr<Node>> &nodes)
{
    auto selector = std::make_unique<SelectorNodes>();
    for (const Ptr<Node> &node : nodes)
        selector->extend(node);
    return selector;
}

int SelectorNodes::find(const Ptr<Node> &node) const
{
    for (int i = 0; i < nodes_.size(); ++i)
        if (nodes_[size_t(i)].raw() == node.raw())
            return i;
    return -1;
}

void SelectorNodes::extend(const Ptr<Node> &node)
{
    SOFT_ASSERT(node);
    // A node already present keeps its place and its index list.
    if (find(node) >= 0)
        return;
    nodes_.append(node);
    lists_.emplace_back();
}

void SelectorNodes::extend(const Ptr<Node> &node, std::unique_ptr<IndexList> list)
{
    extend(node);
    // The node is looked up again because extend may have found it already present at an earlier
    // position; its list is replaced in either case.
    const int index = find(node);
    if (index >= 0)
        lists_[size_t(index)] = std::move(list);
}

void SelectorNodes::exclude(const Ptr<Node> &node)
{
    const int index = find(node);
    if (index < 0)
        return;
    nodes_.remove(size_t(index));
    // Erased at the same position as the node, so the two arrays stay aligned.
    lists_.erase(lists_.begin() + index);
}

IndexList *SelectorNodes::getIndexList(const Ptr<Node> &node) const
{
    const int index = find(node);
    return index >= 0 ? lists_[size_t(index)].get() : nullptr;
}

std::unique_ptr<Selector> SelectorNodes::clone() const
{
    auto copy = std::make_unique<SelectorNodes>();
    for (int i = 0; i < nodes_.size(); ++i) {
        const IndexList *list = lists_[size_t(i)].get();
        // Each index list is copied, so the clone and the original never share one.
        copy->extend(nodes_[size_t(i)], list ? std::make_unique<IndexList>(*list) : nullptr);
    }
    return copy;
}

} // namespace KorvaneEditor

#pragma once

#include <editor_core/selection/Selector.h>

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace KorvaneEditor {

// The parts of one selected node that are selected, by kind of sub-object (0: surfaces).
class IndexList
{
public:
    void extend(int type, int index);
    // The selected indexes of that kind, ascending; empty when there are none.
    std::set<int> getSubObjectIndexes(int type) const;

private:
    std::map<int, std::set<int>> indexes_;
};

// A selection of world nodes, in the order they were selected; a node may carry the list of
// its selected parts, which the selector owns.
class SelectorNodes final : public Selector
{
public:
    SelectorNodes();
    ~SelectorNodes() override;

    static std::unique_ptr<SelectorNodes> createObjectsSelector(
        const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes);

    const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &getNodes() const { return nodes_; }
    bool contains(const Korvane::Ptr<Korvane::Node> &node) const { return find(node) >= 0; }

    // Adds a node that is not selected yet, at the end.
    void extend(const Korvane::Ptr<Korvane::Node> &node);
    // Adds the node if needed and gives it `list`, replacing the one it had.
    void extend(const Korvane::Ptr<Korvane::Node> &node, std::unique_ptr<IndexList> list);
    void exclude(const Korvane::Ptr<Korvane::Node> &node);
    // The node's list of selected parts; null when the node is selected as a whole or not at all.
    IndexList *getIndexList(const Korvane::Ptr<Korvane::Node> &node) const;

    bool isEmpty() const override { return nodes_.empty(); }
    std::unique_ptr<Selector> clone() const override;

private:
    int find(const Korvane::Ptr<Korvane::Node> &node) const;

    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes_;
    // One entry per node, null where a node has no list.
    std::vector<std::unique_ptr<IndexList>> lists_;
};

} // namespace KorvaneEditor

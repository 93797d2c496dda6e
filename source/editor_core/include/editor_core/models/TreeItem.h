#pragma once

#include <QModelIndex>
#include <QVariant>

#include <vector>

namespace core {

class TreeModel;

// One row of a TreeModel. A row owns its children and deletes them with itself; the virtual
// operations answer the model's questions about the row (the column is the model's column).
// Changing the children of a row that belongs to a model tells the model: appending and erasing
// as row insertions and removals, replacing all children as one reset.
class TreeItem
{
public:
    TreeItem() = default;
    virtual ~TreeItem();
    TreeItem(const TreeItem &) = delete;
    TreeItem &operator=(const TreeItem &) = delete;

    virtual QVariant data(int column, int role) const;
    // True when the row changed; the model then reports the role as changed.
    virtual bool setData(int column, const QVariant &value, int role);
    virtual Qt::ItemFlags flags(int column) const;
    virtual bool hasChildren() const;
    virtual bool canFetchMore() const;
    virtual void fetchMore();

    TreeItem *parent() const { return parent_; }
    // The model the row's tree belongs to; null for a tree not (yet) in a model.
    TreeModel *model() const;
    // The row's index in its model; invalid for the root or without a model.
    QModelIndex index(int column = 0) const;
    // The position among the parent's children; -1 without a parent.
    int row() const { return row_; }

    int childCount() const { return int(children_.size()); }
    int size() const { return childCount(); }
    TreeItem *childAt(int row) const;

    // Appends `child` (a row without parent) as the last child and takes it over.
    void pushBack(TreeItem *child);
    void push_back(TreeItem *child) { pushBack(child); }
    // Removes and deletes a child; false when it is none of this row's.
    bool erase(TreeItem *child);
    bool erase(int row);
    // Deletes every child and takes over `items` (rows without parent) in their order.
    template <typename Range>
    void setChildren(const Range &items)
    {
        std::vector<TreeItem *> children;
        for (TreeItem *item : items)
            children.push_back(item);
        replaceChildren(std::move(children));
    }

private:
    friend class TreeModel;

    void replaceChildren(std::vector<TreeItem *> children);
    void deleteChildren();
    void renumberFrom(int row);

    TreeItem *parent_ = nullptr;
    // Set on the root row only.
    TreeModel *model_ = nullptr;
    int row_ = -1;
    std::vector<TreeItem *> children_;
};

} // namespace core

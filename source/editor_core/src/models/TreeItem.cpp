/*
 * A node in a tree that TreeModel exposes. Each item owns its children through raw pointers and
 * knows its parent and its row. It finds its model by walking up to the root, whose model_ is set
 * by TreeModel. Structure changes go through pushBack, erase and replaceChildren; when the item is
 * attached, these wrap the edit in the model's insert, remove or reset notifications. The base
 * data, setData and fetch hooks provide nothing.
 */
#include <editor_core/models/TreeItem.h>

#include <editor_core/models/TreeModel.h>

#include <editor_core/core/ReserveOneMore.h>

#include <korvane/Assert.h>

#include <utility>

namespace core {

TreeItem::~TreeItem()
{
    deleteChildren();
}

QVariant TreeItem::data(int, int) const
{
    return {};
}

bool TreeItem::setData(int, const QVariant &, int)
{
    return false;
}

Qt::ItemFlags TreeItem::flags(int) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool TreeItem::hasChildren() const
{
    return !children_.empty();
}

bool TreeItem::canFetchMore() const
{
    return false;
}

void TreeItem::fetchMore()
{
}

TreeModel *TreeItem::model() const
{
    const TreeItem *item = this;
    // Only the root holds model_. An item in a detached subtree gets null, so its index() is
    // invalid and its edits send no notifications.
    while (item->parent_)
        item = item->parent_;
    return item->model_;
}

QModelIndex TreeItem::index(int column) const
{
    const TreeModel *owner = model();
    return owner ? owner->indexForItem(this, column) : QModelIndex();
}

TreeItem *TreeItem::childAt(int row) const
{
    SOFT_ASSERT_RETURN(row >= 0 && row < childCount(), nullptr);
    return children_[size_t(row)];
}

void TreeItem::pushBack(TreeItem *child)
{
    // The child must be fresh, with no parent and no model, or two trees would own and delete it.
    SOFT_ASSERT(child && !child->parent_ && !child->model_ && child != this);
    TreeModel *owner = model();
    const int row = childCount();
    // Room first: memory that runs out once the views wait for the row would leave them waiting.
    core::reserveOneMore(children_);
    if (owner)
        owner->beginInsertRows(index(), row, row);
    child->parent_ = this;
    // row_ caches the position, so erase(child) and indexForItem need no search; for example, a
    // third child gets row 2.
    child->row_ = row;
    children_.push_back(child);
    if (owner)
        owner->endInsertRows();
}

bool TreeItem::erase(TreeItem *child)
{
    if (!child || child->parent_ != this)
        return false;
    return erase(child->row_);
}

bool TreeItem::erase(int row)
{
    if (row < 0 || row >= childCount())
        return false;
    TreeModel *owner = model();
    if (owner)
        owner->beginRemoveRows(index(), row, row);
    TreeItem *child = children_[size_t(row)];
    children_.erase(children_.begin() + row);
    // Later siblings move up one. For example, erasing row 1 of 4 turns the old rows 2 and 3 into
    // 1 and 2 before views hear that the removal ended.
    renumberFrom(row);
    if (owner)
        owner->endRemoveRows();
    // Deleted only after the model has finished the removal, so no view reaches a freed item
    // during it.
    delete child;
    return true;
}

void TreeItem::replaceChildren(std::vector<TreeItem *> children)
{
    for (const TreeItem *child : children)
        SOFT_ASSERT(child && !child->parent_ && !child->model_ && child != this);
    TreeModel *owner = model();
    // A reset is used rather than remove and insert pairs, because every row changes at once.
    if (owner)
        owner->beginResetModel();
    deleteChildren();
    children_ = std::move(children);
    for (TreeItem *child : children_)
        child->parent_ = this;
    renumberFrom(0);
    if (owner)
        owner->endResetModel();
}

void TreeItem::deleteChildren()
{
    for (TreeItem *child : children_)
        delete child;
    children_.clear();
}

void TreeItem::renumberFrom(int row)
{
    for (size_t i = size_t(row); i < children_.size(); ++i)
        children_[i]->row_ = int(i);
}

} // namespace core

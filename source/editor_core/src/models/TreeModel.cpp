/*
 * Qt item model over a TreeItem tree. Each index carries its item in its internal pointer, and the
 * root item stands for the invalid index. Child counts, data, flags and fetching are delegated to
 * the items, while the columns come from the header list, with one column when the list is empty.
 * Items report structure changes through the model's begin and end calls, and notifyDataChanged
 * announces new data across a whole row.
 */
#include <editor_core/models/TreeModel.h>

#include <korvane/Assert.h>

namespace core {

TreeModel::TreeModel(QObject *parent)
    : TreeModel(new TreeItem, parent)
{
}

TreeModel::TreeModel(TreeItem *root, QObject *parent)
    : QAbstractItemModel(parent)
    , root_(root ? root : new TreeItem)
{
    KORVANE_ASSERT_MSG(!root_->parent_ && !root_->model_, "TreeModel: the root row belongs elsewhere");
    root_->model_ = this;
}

TreeModel::~TreeModel() = default;

TreeItem *TreeModel::itemForIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return root_.get();
    // An index from another model maps to the root rather than having its pointer reinterpreted.
    SOFT_ASSERT_RETURN(index.model() == this, root_.get());
    return static_cast<TreeItem *>(index.internalPointer());
}

QModelIndex TreeModel::indexForItem(const TreeItem *item, int column) const
{
    // The root and out-of-range columns have no index; with three header titles, for example,
    // column 3 gives an invalid index.
    if (!item || item == root_.get() || column < 0 || column >= columnCount())
        return {};
    SOFT_ASSERT_RETURN(item->model() == this, QModelIndex());
    // createIndex stores a non-const pointer, which itemForIndex later hands back.
    return createIndex(item->row(), column, const_cast<TreeItem *>(item));
}

void TreeModel::setHeader(const QStringList &header)
{
    // With the same column count, only the labels change and existing indexes stay valid;
    // {"Name","Type"} to {"Title","Kind"} signals sections 0 to 1.
    if (header.size() == header_.size()) {
        header_ = header;
        if (!header_.isEmpty())
            emit headerDataChanged(Qt::Horizontal, 0, header_.size() - 1);
        return;
    }
    // Another number of columns changes every index.
    beginResetModel();
    header_ = header;
    endResetModel();
}

void TreeModel::setHeader(const Korvane::Vector<QString> &header)
{
    QStringList titles;
    for (const QString &title : header)
        titles << title;
    setHeader(titles);
}

void TreeModel::clear()
{
    beginResetModel();
    root_->deleteChildren();
    endResetModel();
}

void TreeModel::notifyDataChanged(TreeItem *item, const QVector<int> &roles)
{
    const QModelIndex first = indexForItem(item, 0);
    // The root or a detached item gives an invalid first index, so nothing is emitted; otherwise
    // the range spans every column of that row.
    if (first.isValid())
        emit dataChanged(first, indexForItem(item, columnCount() - 1), roles);
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const TreeItem *parentItem = itemForIndex(parent);
    if (row < 0 || row >= parentItem->childCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, parentItem->childAt(row));
}

QModelIndex TreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return indexForItem(itemForIndex(child)->parent());
}

int TreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children, as Qt tree views expect.
    return parent.column() > 0 ? 0 : itemForIndex(parent)->childCount();
}

int TreeModel::columnCount(const QModelIndex &) const
{
    // Without a header there is one column, so a model on which setHeader was never called still
    // shows its items.
    return header_.isEmpty() ? 1 : header_.size();
}

bool TreeModel::hasChildren(const QModelIndex &parent) const
{
    return parent.column() <= 0 && itemForIndex(parent)->hasChildren();
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    return index.isValid() ? itemForIndex(index)->data(index.column(), role) : QVariant();
}

bool TreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !itemForIndex(index)->setData(index.column(), value, role))
        return false;
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags TreeModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? itemForIndex(index)->flags(index.column()) : Qt::NoItemFlags;
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < header_.size())
        return header_.at(section);
    return QAbstractItemModel::headerData(section, orientation, role);
}

bool TreeModel::canFetchMore(const QModelIndex &parent) const
{
    return parent.column() <= 0 && itemForIndex(parent)->canFetchMore();
}

void TreeModel::fetchMore(const QModelIndex &parent)
{
    if (parent.column() <= 0)
        itemForIndex(parent)->fetchMore();
}

} // namespace core

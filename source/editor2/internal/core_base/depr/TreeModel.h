#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QVector>

namespace depr {

// A one-column tree model whose items are keyed: the model owns its items through the
// items-by-key hash (the invisible root apart), and a derived model fills it and supplies the
// icons. A model index carries its item; the invalid index stands for the root.
template <typename Key>
class TreeModel : public QAbstractItemModel
{
public:
    struct Item
    {
        Key key{};
        QString text;
        Item *parent = nullptr;
        QVector<Item *> children;
        bool editable = false;

        // The position in the parent's children: 0 without a parent, -1 when not found there.
        int row() const { return parent ? parent->children.indexOf(const_cast<Item *>(this)) : 0; }
    };

    explicit TreeModel(QObject *parent = nullptr)
        : QAbstractItemModel(parent)
        , root_(new Item)
    {
    }

    ~TreeModel() override
    {
        qDeleteAll(items_);
        items_.clear();
        lists_.clear();
        delete root_;
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (!hasIndex(row, column, parent))
            return {};
        const Item *item = itemFromIndex(parent);
        if (row < item->children.size() && item->children[row])
            return createIndex(row, column, item->children[row]);
        return {};
    }

    QModelIndex parent(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return {};
        const Item *item = itemFromIndex(index);
        if (!item->parent || item->parent == root_)
            return {};
        return createIndex(item->parent->row(), 0, item->parent);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.column() > 0)
            return 0;
        return itemFromIndex(parent)->children.size();
    }

    int columnCount(const QModelIndex & = QModelIndex()) const override { return 1; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid())
            return {};
        const Item &item = *itemFromIndex(index);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return item.text;
        case Qt::DecorationRole:
            return QVariant::fromValue(const_cast<TreeModel *>(this)->icon(item));
        case KeyRole:
            return QVariant::fromValue(item.key);
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags result = QAbstractItemModel::flags(index);
        if (itemFromIndex(index)->editable)
            result |= Qt::ItemIsEditable;
        return result;
    }

    // The index's item; the root for an invalid index.
    Item *itemFromIndex(const QModelIndex &index) const
    {
        return index.isValid() ? static_cast<Item *>(index.internalPointer()) : root_;
    }

    // Column 0 of the item; invalid for the root.
    QModelIndex indexFromItem(const Item *item) const
    {
        if (!item || item == root_)
            return {};
        return createIndex(item->row(), 0, const_cast<Item *>(item));
    }

    // The role that gives an item's key.
    static constexpr int KeyRole = Qt::UserRole + 1;

protected:
    virtual QIcon &icon(const Item &item) = 0;

    Item *root_;
    QHash<Key, Item *> items_;
    // Lists of keys by key, kept for the derived model.
    QHash<Key, QVector<Key>> lists_;
};

} // namespace depr

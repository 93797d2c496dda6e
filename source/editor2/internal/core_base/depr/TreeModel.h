#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QVector>

#include <memory>
#include <vector>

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

    // One row for setItems: its key, its parent's key (the empty key for a top row), its text.
    struct ItemInfo
    {
        Key key{};
        Key parent{};
        QString text;
        bool editable = false;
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

    // Replaces the whole tree in one reset. Children keep the order of the rows; a row may name
    // a parent listed after it; a row whose parent is not listed, or is itself, is a top row.
    // Of rows with the same key only the first counts.
    void setItems(const QVector<ItemInfo> &rows)
    {
        // The new tree is made aside: memory that runs out leaves the one shown as it was.
        std::vector<std::unique_ptr<Item>> made;
        QHash<Key, Item *> items;
        QVector<const ItemInfo *> kept;
        for (const ItemInfo &row : rows) {
            if (items.contains(row.key))
                continue;
            Item *item = made.emplace_back(std::make_unique<Item>()).get();
            item->key = row.key;
            item->text = row.text;
            item->editable = row.editable;
            items.insert(row.key, item);
            kept.append(&row);
        }
        QVector<Item *> top;
        for (const ItemInfo *row : kept) {
            Item *item = items.value(row->key);
            Item *parent = row->parent == Key{} || row->parent == row->key ? root_ : items.value(row->parent, root_);
            // A parent chain that leads back to the row would hide it: such a row stays on top.
            for (Item *up = parent; up != root_ && up; up = up->parent)
                if (up == item)
                    parent = root_;
            item->parent = parent;
            (parent == root_ ? top : parent->children).append(item);
        }
        beginResetModel();
        qDeleteAll(items_);
        items_.swap(items);
        root_->children.swap(top);
        // The items by key own them from here on.
        for (std::unique_ptr<Item> &item : made)
            item.release();
        endResetModel();
    }

    // Column 0 of the row with that key; invalid when there is none.
    QModelIndex indexOfGuid(const Key &key) const
    {
        const Item *item = items_.value(key);
        return item ? indexFromItem(item) : QModelIndex();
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

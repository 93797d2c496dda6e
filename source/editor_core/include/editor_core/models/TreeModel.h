#pragma once

#include <editor_core/models/TreeItem.h>

#include <korvane/KorvaneVector.h>

#include <QAbstractItemModel>
#include <QStringList>
#include <QVector>

#include <memory>

namespace core {

// An item model over a tree of TreeItem rows under one root row that the model owns. The
// columns are the header's titles (one column without a header); every question about a row
// goes to its item.
class TreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // A model over a plain root row.
    explicit TreeModel(QObject *parent = nullptr);
    // A model over `root` (a row without parent), which it takes over.
    explicit TreeModel(TreeItem *root, QObject *parent = nullptr);
    ~TreeModel() override;

    TreeItem *rootItem() const { return root_.get(); }
    // The row of an index; the root for the invalid index.
    TreeItem *itemForIndex(const QModelIndex &index) const;
    // The index of a row of this model; invalid for the root or a null row.
    QModelIndex indexForItem(const TreeItem *item, int column = 0) const;

    void setHeader(const QStringList &header);
    void setHeader(const Korvane::Vector<QString> &header);
    const QStringList &header() const { return header_; }

    // Deletes every row but the root, as one reset.
    void clear();
    // Reports a row whose data changed without setData (every column of it).
    void notifyDataChanged(TreeItem *item, const QVector<int> &roles = {});

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    friend class TreeItem;

    std::unique_ptr<TreeItem> root_;
    QStringList header_;
};

} // namespace core

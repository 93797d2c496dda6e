/*
 * Holds the build window's resolution rows in items_, each with a label fixed when setResolutions
 * builds it and a check flag that only setData changes. Views read the label, the check state and
 * the resolution through data, and toggle the flag through setData. setResolutions replaces the
 * whole list under one model reset.
 */
#include <build_tool/models/ResolutionsModel.h>

#include <korvane/Assert.h>

#include <utility>

namespace build {

ResolutionsModel::ResolutionsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ResolutionsModel::setResolutions(const QVector<Resolution> &resolutions)
{
    // Made before the reset: memory that runs out leaves the list as it was.
    QVector<ResolutionItem> items;
    items.reserve(resolutions.size());
    for (const Resolution &resolution : resolutions) {
        KORVANE_ASSERT_MSG(resolution.isValid(), "ResolutionsModel::setResolutions(): invalid resolution");
        // The label is formatted once here, so data never formats the resolution again.
        items.append({resolution, resolution.toDisplayString(), false});
    }
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

int ResolutionsModel::rowCount(const QModelIndex &) const
{
    return items_.size();
}

bool ResolutionsModel::isRow(const QModelIndex &index) const
{
    // Guards every read and write against indexes past the current list, such as ones kept from
    // before a reset.
    return index.isValid() && index.row() < items_.size();
}

QVariant ResolutionsModel::data(const QModelIndex &index, int role) const
{
    if (!isRow(index))
        return QVariant();
    const ResolutionItem &item = items_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item.label;
    case Qt::CheckStateRole:
        return int(item.checked ? Qt::Checked : Qt::Unchecked);
    case ResolutionRole:
        return QVariant::fromValue(item.resolution);
    default:
        return QVariant();
    }
}

bool ResolutionsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !isRow(index))
        return false;
    bool is_number = false;
    const int state = value.toInt(&is_number);
    if (!is_number)
        return false;
    // A reference into the stored row, so the assignment below writes the flag in items_ itself.
    bool &checked = items_[index.row()].checked;
    const bool new_checked = state == Qt::Checked;
    if (checked != new_checked) {
        checked = new_checked;
        // An empty role list tells views that any role of the cell may have changed.
        emit dataChanged(index, index, {});
    }
    // True even when the state was already the same, so the caller sees the write as accepted.
    return true;
}

Qt::ItemFlags ResolutionsModel::flags(const QModelIndex &index) const
{
    if (!isRow(index))
        return Qt::NoItemFlags;
    // Adds the check box to the base list flags; without ItemIsEditable the label cannot be typed
    // over.
    return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
}

} // namespace build

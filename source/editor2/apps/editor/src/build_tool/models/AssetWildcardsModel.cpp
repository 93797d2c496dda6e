/*
 * Presents an asset-wildcard list as an editable three-column table that views change in place.
 * setWildcards copies a list in under a model reset; data and setData read or change one row's
 * pattern or one of its two flags; wildcards() hands back the edited copy. The flagOf helper maps
 * a check-box column to its field, so data and setData share one mapping. Every accessor first
 * passes the index through isLine, which turns indexes outside the rows into empty or refused
 * results.
 */
#include <build_tool/models/AssetWildcardsModel.h>

#include <korvane/Assert.h>

namespace build {

namespace {

// The flag a check-box column shows; null for the pattern column.
template <typename Wildcard>
auto flagOf(Wildcard &wildcard, int column) -> decltype(&wildcard.primary)
{
    // Being a template, the same switch serves both const and non-const wildcards: decltype makes
    // the result const bool* for a const AssetWildcard and bool* otherwise.
    switch (column) {
    case AssetWildcardsModel::RuntimeColumn:
        return &wildcard.primary;
    case AssetWildcardsModel::SourceColumn:
        return &wildcard.source;
    default:
        return nullptr;
    }
}

} // namespace

AssetWildcardsModel::AssetWildcardsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void AssetWildcardsModel::setWildcards(const AssetWildcardList &wildcards)
{
    // The begin/end pair around the copy tells attached views to drop every index and re-read the
    // rows.
    beginResetModel();
    wildcards_ = wildcards;
    endResetModel();
}

int AssetWildcardsModel::rowCount(const QModelIndex &) const
{
    return wildcards_.size();
}

int AssetWildcardsModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

bool AssetWildcardsModel::isLine(const QModelIndex &index) const
{
    // A default QModelIndex is invalid, so the root gets nothing; the range check guards the
    // vector access that follows.
    return index.isValid() && index.row() >= 0 && index.row() < wildcards_.size();
}

QVariant AssetWildcardsModel::data(const QModelIndex &index, int role) const
{
    if (!isLine(index))
        return {};
    const AssetWildcard &wildcard = wildcards_[index.row()];
    // The pattern column answers only display and edit roles, so views draw it as plain text with
    // no check box.
    if (index.column() == PatternColumn)
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(wildcard.pattern) : QVariant();
    const bool *flag = flagOf(wildcard, index.column());
    // Check-box columns answer only the check-state role, so no text appears in them.
    if (!flag || role != Qt::CheckStateRole)
        return {};
    return *flag ? Qt::Checked : Qt::Unchecked;
}

bool AssetWildcardsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!isLine(index))
        return false;
    AssetWildcard &wildcard = wildcards_[index.row()];
    if (role == Qt::EditRole) {
        const QString pattern = value.toString();
        if (pattern == wildcard.pattern)
            return false;
        wildcard.pattern = pattern;
    } else if (role == Qt::CheckStateRole) {
        bool is_int = false;
        // Views send a Qt::CheckState as an int: 2 (Checked) sets the flag, while 0 or 1
        // (PartiallyChecked) clears it.
        const int state = value.toInt(&is_int);
        bool *flag = flagOf(wildcard, index.column());
        // An unchanged flag returns false, so no dataChanged fires for it.
        if (!is_int || !flag || *flag == (state == Qt::Checked))
            return false;
        *flag = state == Qt::Checked;
    } else {
        return false;
    }
    // An empty role list means any role of that cell may have changed.
    emit dataChanged(index, index, {});
    return true;
}

QVariant AssetWildcardsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case PatternColumn:
        return tr("Force-Include List");
    case RuntimeColumn:
        return tr("Runtime");
    case SourceColumn:
        return tr("Source");
    default:
        // Only the three columns have titles; any other section asserts and gets no header.
        KORVANE_ASSERT_MSG(false, "0");
        return {};
    }
}

Qt::ItemFlags AssetWildcardsModel::flags(const QModelIndex &index) const
{
    if (!isLine(index))
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    switch (index.column()) {
    case PatternColumn:
        return flags | Qt::ItemIsEditable;
    case RuntimeColumn:
    case SourceColumn:
        // Flag cells drop selectability and become user-checkable, so a click toggles the box
        // instead of selecting the cell.
        return (flags & ~Qt::ItemIsSelectable) | Qt::ItemIsUserCheckable;
    default:
        return flags;
    }
}

} // namespace build

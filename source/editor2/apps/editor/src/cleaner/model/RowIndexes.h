#pragma once

#include <QAbstractItemModel>
#include <QModelIndexList>

namespace cleaner {

// Every cell of the rows that `matches`, row by row and in column order: what a view selects to
// show those rows as selected.
template <typename Rows, typename Matches>
QModelIndexList rowIndexes(const QAbstractItemModel &model, const Rows &rows, Matches matches)
{
    QModelIndexList indexes;
    const int columns = model.columnCount();
    for (int i = 0; i < int(rows.size()); ++i) {
        if (!matches(rows[size_t(i)]))
            continue;
        for (int column = 0; column < columns; ++column)
            indexes.append(model.index(i, column));
    }
    return indexes;
}

} // namespace cleaner

#pragma once

#include <QSortFilterProxyModel>

class QVariant;

namespace prof {

// Orders the surfaces tree by the raw value of the sort column (the items' sort role): numbers
// numerically, sizes by their byte counts, texts case-sensitively, false before true.
class SortModel : public QSortFilterProxyModel
{
public:
    SortModel() = default;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

// The order of two sort values: below, at or above zero. Values of one column share their type;
// an empty value goes first, a floating-point NaN after every number, and values of different
// kinds order by kind, so the order is strict and weak for any pair of values.
int compareSortValues(const QVariant &left, const QVariant &right);

} // namespace prof

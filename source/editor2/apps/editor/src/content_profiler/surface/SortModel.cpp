/*
 * Ranks two sort-role values by first giving each a Kind. Values of different kinds order by Kind
 * alone, and values of one kind by a comparison of their own. SortModel::lessThan applies this to
 * the SORT_ROLE data, so a column's displayed text never decides the order.
 */
#include <content_profiler/surface/SortModel.h>

#include <content_profiler/surface/model/Item.h>

#include <QString>
#include <QVariant>

#include <cmath>

namespace prof {

namespace {

// Needs only operator<. It also turns QString::compare's result, which can be any size, into -1, 0
// or 1.
template <typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// NaN is greater than every number and equal to itself.
int compareDoubles(double a, double b)
{
    const bool a_nan = std::isnan(a);
    const bool b_nan = std::isnan(b);
    if (a_nan || b_nan)
        return int(a_nan) - int(b_nan);
    return threeWay(a, b);
}

// The kinds that sort values come in; values of different kinds order by these numbers.
enum class Kind
{
    Empty,
    Bool,
    Signed,
    Unsigned,
    Floating,
    Text,
    Other,
};

Kind kindOf(const QVariant &value)
{
    // Int and LongLong share a kind and compare as long long. Unsigned values are kept apart so
    // that large values do not wrap through a signed conversion.
    switch (int(value.userType())) {
    case QMetaType::UnknownType:
        return Kind::Empty;
    case QMetaType::Bool:
        return Kind::Bool;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Kind::Signed;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Kind::Unsigned;
    case QMetaType::Float:
    case QMetaType::Double:
        return Kind::Floating;
    case QMetaType::QString:
        return Kind::Text;
    default:
        return Kind::Other;
    }
}

} // namespace

int compareSortValues(const QVariant &left, const QVariant &right)
{
    const Kind kind = kindOf(left);
    if (kind != kindOf(right))
        return threeWay(int(kind), int(kindOf(right)));
    switch (kind) {
    case Kind::Empty:
        return 0;
    case Kind::Bool:
        return threeWay(int(left.toBool()), int(right.toBool()));
    case Kind::Signed:
        return threeWay(left.toLongLong(), right.toLongLong());
    case Kind::Unsigned:
        return threeWay(left.toULongLong(), right.toULongLong());
    case Kind::Floating:
        return compareDoubles(left.toDouble(), right.toDouble());
    case Kind::Text:
        return threeWay(QString::compare(left.toString(), right.toString(), Qt::CaseSensitive), 0);
    case Kind::Other:
        // Other types compare by their string form. Types without a string conversion give empty
        // strings and compare equal.
        return threeWay(left.toString(), right.toString());
    }
    return 0;
}

bool SortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return compareSortValues(left.data(Item::SORT_ROLE), right.data(Item::SORT_ROLE)) < 0;
}

} // namespace prof

#pragma once

#include <QAbstractProxyModel>
#include <QModelIndex>

namespace core {

// The index of a source row in `proxy`; the index itself when there is no proxy.
inline QModelIndex mapFromSource(const QAbstractProxyModel *proxy, const QModelIndex &index)
{
    return proxy ? proxy->mapFromSource(index) : index;
}

} // namespace core

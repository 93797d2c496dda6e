#pragma once

#include "SurfaceItem.h"

#include <editor_core/models/TreeItem.h>

#include <korvane/KorvaneVector.h>

#include <QString>
#include <QVariant>

namespace prof {

// A row of the surfaces tree: one surface's record shown in 29 columns. Role 0 shows a column,
// role 259 gives the value it sorts by (sizes as byte counts where role 0 shows their text),
// roles 257 and 258 the row's node id and surface index in every column. Titles and
// lighting-mode names are translated in the context "Item".
class Item : public core::TreeItem
{
public:
    static constexpr int COLUMN_COUNT = 29;
    static constexpr int NODE_ID_ROLE = Qt::UserRole + 1;
    static constexpr int SURFACE_INDEX_ROLE = Qt::UserRole + 2;
    static constexpr int SORT_ROLE = Qt::UserRole + 3;

    // The 29 column titles, translated now.
    static Korvane::Vector<QString> headers();
    // Per column the location modes it exists in (bit 1 viewport, bit 2 world); 0 for the two
    // columns always shown.
    static Korvane::Vector<int> columnModes();
    // A new row without parent holding a copy of the record.
    static Item *fromSurfaceItem(SurfaceItem item);

    QVariant data(int column, int role) const override;
    Qt::ItemFlags flags(int column) const override;

    // "Static", "Dynamic" or "Advanced", translated; another mode shows its number.
    QString lightingModeName() const;
    const SurfaceItem &surfaceItem() const { return item_; }

private:
    explicit Item(SurfaceItem item);

    QVariant value(int column, bool raw) const;

    SurfaceItem item_;
};

// A numeric column as a treemap weight: its value as a double, named by the column's
// untranslated title.
struct Metric
{
    int column;
    const char *name;
    double (*value)(const SurfaceItem &item);
};

// The 17 metrics in column order.
const Korvane::Vector<Metric> &metrics();
// The metric of a column; null for a column without one.
const Metric *metricOfColumn(int column);

} // namespace prof

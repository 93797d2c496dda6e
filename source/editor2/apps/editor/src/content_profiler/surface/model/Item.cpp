/*
 * Supplies the surfaces tree's rows and their column layout: a table of 29 column titles with
 * location-mode bits, per-row values by Qt role, and the numeric columns reused as treemap
 * metrics. headers() and columnModes() walk the Columns table in order, so a column's position
 * there is the index that value() and metrics() use. data() sends both the display role and
 * SORT_ROLE through value(). The two roles give different results only for the three size columns:
 * formatted text for display and raw byte counts for sorting. metrics() builds its list once and
 * metricOfColumn() searches it.
 */
#include "Item.h"

#include <korvane/KorvaneString.h>

#include <QCoreApplication>

namespace prof {

namespace {

// In the table below, modes is 0 for the two name columns listed in any mode, 1 for per-frame
// statistics and sizes that exist only in viewport mode, and 3 for values shown in both modes.
struct Column
{
    const char *title;
    int modes;
};

// Sized by COLUMN_COUNT, and its order is the column index everywhere else. QT_TRANSLATE_NOOP only
// marks the titles for translation; headers() translates them.
const Column Columns[Item::COLUMN_COUNT] = {
    {QT_TRANSLATE_NOOP("Item", "Surface Name"), 0},
    {QT_TRANSLATE_NOOP("Item", "Mesh Name"), 0},
    {QT_TRANSLATE_NOOP("Item", "World Node"), 3},
    {QT_TRANSLATE_NOOP("Item", "Mesh Instances"), 1},
    {QT_TRANSLATE_NOOP("Item", "Polygons Per Surface"), 3},
    {QT_TRANSLATE_NOOP("Item", "Viewport Polygons"), 1},
    {QT_TRANSLATE_NOOP("Item", "Shadow Polygons"), 1},
    {QT_TRANSLATE_NOOP("Item", "Reflection Polygons"), 1},
    {QT_TRANSLATE_NOOP("Item", "Sum Polygons"), 1},
    {QT_TRANSLATE_NOOP("Item", "Min Visibility"), 3},
    {QT_TRANSLATE_NOOP("Item", "Max Visibility"), 3},
    {QT_TRANSLATE_NOOP("Item", "Min Fade"), 3},
    {QT_TRANSLATE_NOOP("Item", "Max Fade"), 3},
    {QT_TRANSLATE_NOOP("Item", "Min Parent"), 3},
    {QT_TRANSLATE_NOOP("Item", "Max Parent"), 3},
    {QT_TRANSLATE_NOOP("Item", "Intersection"), 3},
    {QT_TRANSLATE_NOOP("Item", "Collision"), 3},
    {QT_TRANSLATE_NOOP("Item", "Physics Intersection"), 3},
    {QT_TRANSLATE_NOOP("Item", "Lightmap"), 3},
    {QT_TRANSLATE_NOOP("Item", "Custom Surface Texture"), 3},
    {QT_TRANSLATE_NOOP("Item", "Lighting Mode"), 3},
    {QT_TRANSLATE_NOOP("Item", "Cast Omni And Proj Shadows"), 3},
    {QT_TRANSLATE_NOOP("Item", "Cast World Shadows"), 3},
    {QT_TRANSLATE_NOOP("Item", "Cast Environment Probe Shadows"), 3},
    {QT_TRANSLATE_NOOP("Item", "VRAM Size"), 1},
    {QT_TRANSLATE_NOOP("Item", "RAM Size"), 1},
    {QT_TRANSLATE_NOOP("Item", "Disk Size"), 1},
    {QT_TRANSLATE_NOOP("Item", "Dips"), 1},
    {QT_TRANSLATE_NOOP("Item", "Sum Dips"), 1},
};

// Indexed by SurfaceItem::lighting_mode; lightingModeName() checks the index against this array's
// length before reading it.
const char *const LightingModes[] = {
    QT_TRANSLATE_NOOP("Item", "Static"),
    QT_TRANSLATE_NOOP("Item", "Dynamic"),
    QT_TRANSLATE_NOOP("Item", "Advanced"),
};

QString memoryText(uint64_t bytes)
{
    // Formats the byte count through the engine's string helper and converts its UTF-8 result.
    return QString::fromUtf8(Korvane::String::memory(bytes).get());
}

// A size column: its text for display, its byte count for sorting.
QVariant sizeValue(uint64_t bytes, bool raw)
{
    // As qulonglong the full 64-bit count is kept, so sorting compares numbers rather than the
    // formatted text.
    return raw ? QVariant::fromValue<qulonglong>(bytes) : QVariant(memoryText(bytes));
}

// The metric of a column over the record's field.
template <auto Field>
Metric metric(int column)
{
    // Field is a pointer to a SurfaceItem member; the capture-less lambda converts to the plain
    // function pointer in Metric, reads that member and widens it to double. The name stays the
    // untranslated title.
    return {column, Columns[column].title, [](const SurfaceItem &item) { return double(item.*Field); }};
}

} // namespace

Item::Item(SurfaceItem item)
    : item_(std::move(item))
{
}

// Translates at call time, so the titles follow the language active when they are asked for.
Korvane::Vector<QString> Item::headers()
{
    Korvane::Vector<QString> titles;
    for (const Column &column : Columns)
        titles.append(QCoreApplication::translate("Item", column.title));
    return titles;
}

Korvane::Vector<int> Item::columnModes()
{
    Korvane::Vector<int> modes;
    for (const Column &column : Columns)
        modes.append(column.modes);
    return modes;
}

// The constructor is private, so this is the only way to make an Item; the caller receives a raw
// pointer and owns it.
Item *Item::fromSurfaceItem(SurfaceItem item)
{
    return new Item(std::move(item));
}

QVariant Item::data(int column, int role) const
{
    // Only display and sort go through value(). The id roles answer the same in every column, and
    // any other role gives an invalid QVariant.
    switch (role) {
    case Qt::DisplayRole:
        return value(column, false);
    case SORT_ROLE:
        return value(column, true);
    case NODE_ID_ROLE:
        return item_.node_id;
    case SURFACE_INDEX_ROLE:
        return item_.surface_index;
    default:
        return {};
    }
}

Qt::ItemFlags Item::flags(int) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QString Item::lightingModeName() const
{
    const int mode = item_.lighting_mode;
    // For example, mode 1 gives the translated "Dynamic", while 5 or -1 falls outside the three
    // names and shows as "5" or "-1".
    if (mode < 0 || mode >= int(sizeof(LightingModes) / sizeof(LightingModes[0])))
        return QString::number(mode);
    return QCoreApplication::translate("Item", LightingModes[mode]);
}

// raw changes only columns 24 to 26. Column 20 returns the name in both roles, so it sorts
// alphabetically by translated name. Column 8 is wrapped explicitly as qulonglong to keep its
// unsigned 64-bit value.
QVariant Item::value(int column, bool raw) const
{
    const SurfaceItem &i = item_;
    switch (column) {
    case 0: return i.surface_name;
    case 1: return i.mesh_name;
    case 2: return i.node_name;
    case 3: return i.mesh_instances;
    case 4: return i.polygons;
    case 5: return i.viewport_polygons;
    case 6: return i.shadow_polygons;
    case 7: return i.reflection_polygons;
    case 8: return QVariant::fromValue<qulonglong>(i.sum_polygons);
    case 9: return i.min_visibility;
    case 10: return i.max_visibility;
    case 11: return i.min_fade;
    case 12: return i.max_fade;
    case 13: return i.min_parent;
    case 14: return i.max_parent;
    case 15: return i.intersection;
    case 16: return i.collision;
    case 17: return i.physics_intersection;
    case 18: return i.lightmap;
    case 19: return i.custom_surface_texture;
    case 20: return lightingModeName();
    case 21: return i.cast_omni_proj_shadows;
    case 22: return i.cast_world_shadows;
    case 23: return i.cast_env_probe_shadows;
    case 24: return sizeValue(i.vram_size, raw);
    case 25: return sizeValue(i.ram_size, raw);
    case 26: return sizeValue(i.disk_size, raw);
    case 27: return i.dips;
    case 28: return i.sum_dips;
    default: return {};
    }
}

// A function-local static, built on the first call. Each entry pairs a column index with the
// member it reads, and these pairs have to agree with value()'s switch. Only the 17 numeric
// columns appear.
const Korvane::Vector<Metric> &metrics()
{
    static const Korvane::Vector<Metric> all = {
        metric<&SurfaceItem::mesh_instances>(3),
        metric<&SurfaceItem::polygons>(4),
        metric<&SurfaceItem::viewport_polygons>(5),
        metric<&SurfaceItem::shadow_polygons>(6),
        metric<&SurfaceItem::reflection_polygons>(7),
        metric<&SurfaceItem::sum_polygons>(8),
        metric<&SurfaceItem::min_visibility>(9),
        metric<&SurfaceItem::max_visibility>(10),
        metric<&SurfaceItem::min_fade>(11),
        metric<&SurfaceItem::max_fade>(12),
        metric<&SurfaceItem::min_parent>(13),
        metric<&SurfaceItem::max_parent>(14),
        metric<&SurfaceItem::vram_size>(24),
        metric<&SurfaceItem::ram_size>(25),
        metric<&SurfaceItem::disk_size>(26),
        metric<&SurfaceItem::dips>(27),
        metric<&SurfaceItem::sum_dips>(28),
    };
    return all;
}

const Metric *metricOfColumn(int column)
{
    // A linear search; column 24 yields the VRAM metric, and column 0 or 20 yields null.
    for (const Metric &metric : metrics())
        if (metric.column == column)
            return &metric;
    return nullptr;
}

} // namespace prof

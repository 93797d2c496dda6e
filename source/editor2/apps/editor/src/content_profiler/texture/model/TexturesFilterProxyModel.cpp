/*
 * Filters and sorts TexturesModel rows for the table. Every source index must carry its
 * TextureItem as the internal pointer; both filtering and sorting read the item through it. The
 * two flags hide core assets and not-loaded rows, and each setter refilters only when its value
 * changes. Numeric columns sort by the item's raw numbers; text columns fall back to the base
 * comparison of display data.
 */
#include "TexturesFilterProxyModel.h"

#include "TexturesModel.h"

#include <korvane/Assert.h>

namespace tprof {

namespace {

// Reads the TextureItem that the source model stored in the index's internal pointer.
const TextureItem *itemOf(const QModelIndex &index)
{
    return static_cast<const TextureItem *>(index.internalPointer());
}

// Wide enough that no two int sides overflow.
int64_t pixels(const TextureItem &item)
{
    // For example, 65536 x 65536 is 2^32, which would overflow int.
    return int64_t(item.texture_width) * int64_t(item.texture_height);
}

} // namespace

TexturesFilterProxyModel::TexturesFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void TexturesFilterProxyModel::setDisplayCoreAssets(bool display)
{
    if (display_core_assets_ == display)
        return;
    display_core_assets_ = display;
    invalidateFilter();
}

void TexturesFilterProxyModel::setShowNotLoaded(bool show)
{
    if (show_not_loaded_ == show)
        return;
    show_not_loaded_ = show;
    invalidateFilter();
}

bool TexturesFilterProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    // With both flags on every row is accepted, so the item is not read.
    if (display_core_assets_ && show_not_loaded_)
        return true;
    const QModelIndex index = sourceModel()->index(source_row, 0, source_parent);
    KORVANE_ASSERT(index.isValid());
    const TextureItem *item = itemOf(index);
    KORVANE_ASSERT(item);
    // The core filter applies first; a core row stays hidden even when not-loaded rows are shown.
    if (!display_core_assets_ && item->is_core)
        return false;
    return show_not_loaded_ || item->isLoaded();
}

bool TexturesFilterProxyModel::lessThan(const QModelIndex &source_left, const QModelIndex &source_right) const
{
    KORVANE_ASSERT(source_left.isValid() && source_right.isValid());
    KORVANE_ASSERT(source_left.column() == source_right.column());
    const TextureItem *left_item = itemOf(source_left);
    const TextureItem *right_item = itemOf(source_right);
    KORVANE_ASSERT(left_item && right_item);
    switch (source_left.column()) {
    case TexturesModel::COLUMN_RAM:
        return left_item->ram_usage < right_item->ram_usage;
    case TexturesModel::COLUMN_VIDEO_MEMORY:
        return left_item->vram_usage < right_item->vram_usage;
    case TexturesModel::COLUMN_RESOLUTION:
        // Ordered by pixel count: 4096x1 (4096) sorts before 128x128 (16384).
        return pixels(*left_item) < pixels(*right_item);
    case TexturesModel::COLUMN_PATH:
    case TexturesModel::COLUMN_EXTENSION:
    case TexturesModel::COLUMN_FORMAT:
        // Text columns use the base comparison of their display data.
        break;
    default:
        // An unknown column soft-asserts and still falls back to the base comparison.
        SOFT_ASSERT_RETURN(0, QSortFilterProxyModel::lessThan(source_left, source_right));
    }
    return QSortFilterProxyModel::lessThan(source_left, source_right);
}

} // namespace tprof

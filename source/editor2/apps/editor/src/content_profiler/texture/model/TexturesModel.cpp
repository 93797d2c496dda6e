/*
 * Presents a TexturesList as a six-column table without copying it. Each row reads its item in
 * place, and data() turns the column and role into text, raw bytes or a tooltip. reset() builds a
 * GUID-to-item index before swapping it and the list inside a model reset. indexOf() turns the
 * stored item pointer back into a row by its distance from the first item, so the list's items
 * must lie one after another and stay unchanged until the next reset().
 */
#include "TexturesModel.h"

#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/widgets/IconTooltipDecorator.h>
#include <korvane/Assert.h>
#include <korvane/KorvaneString.h>

#include <utility>

namespace tprof {

namespace {

// Width and height, in pixels, of the thumbnail put into the path tooltip.
constexpr int TooltipIconSize = 256;

// A cell of a memory column: empty for none.
QVariant memoryCell(uint64_t bytes)
{
    if (bytes == 0)
        return {};
    return QString::fromLatin1(Korvane::String::memory(bytes).get());
}

} // namespace

TexturesModel::TexturesModel(ThumbnailProvider *thumbnail_provider, QObject *parent)
    : QAbstractTableModel(parent)
    , thumbnail_provider_(thumbnail_provider)
{
}

TexturesModel::~TexturesModel() = default;

void TexturesModel::reset(const TexturesList *list)
{
    // Made before the reset: memory that runs out leaves the model as it was.
    Korvane::HashMap<Korvane::KGUID, const TextureItem *> index;
    // A null list leaves the index empty, so indexOf() finds nothing and rowCount() gives 0.
    if (list) {
        index.reserve(size_t(list->count()));
        for (int i = 0; i < list->count(); ++i)
            index[list->at(i).guid] = &list->at(i);
    }
    // Views drop every index and item pointer made against the old list before anything reads the
    // new one.
    beginResetModel();
    list_ = list;
    index_ = std::move(index);
    endResetModel();
}

void TexturesModel::updateAsset(const Korvane::KGUID &guid)
{
    // Rows without an asset carry an invalid GUID, so such a GUID is refused rather than
    // repainting every asset-less row.
    if (!list_ || !guid.isValid())
        return;
    // A linear scan rather than index_: the index keeps only the last row of a GUID, and every row
    // of the asset must repaint.
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->at(row).guid != guid)
            continue;
        const QModelIndex left_idx = index(row, COLUMN_PATH);
        const QModelIndex right_idx = index(row, COLUMN_EXTENSION);
        KORVANE_ASSERT(left_idx.isValid() && right_idx.isValid());
        // The range runs from path to extension, the first two columns, so RAM and the later
        // columns are not refreshed.
        emit dataChanged(left_idx, right_idx, {Qt::DisplayRole});
    }
}

QModelIndex TexturesModel::indexOf(const Korvane::KGUID &guid) const
{
    const TextureItem *item = index_.value(guid, nullptr);
    if (!item)
        return {};
    // Example: with ten items and the GUID mapping to the fourth, the pointer difference is 3,
    // giving row 3.
    return index(int(item - &list_->at(0)), COLUMN_PATH);
}

const TextureItem *TexturesModel::itemAt(const QModelIndex &index) const
{
    return itemAtRow(index.row());
}

const TextureItem *TexturesModel::itemAtRow(int row) const
{
    if (!list_ || row < 0 || row >= list_->count())
        return nullptr;
    return &list_->at(row);
}

QModelIndex TexturesModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // Each index carries its item as the internal pointer, and the const_cast only satisfies
    // createIndex's non-const parameter.
    return createIndex(row, column, const_cast<TextureItem *>(itemAtRow(row)));
}

int TexturesModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invalid root has children.
    return parent.isValid() || !list_ ? 0 : list_->count();
}

int TexturesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant TexturesModel::data(const QModelIndex &index, int role) const
{
    const TextureItem *item = itemAt(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(*item, index.column());
    case Qt::ToolTipRole:
        // The icon is requested from the thumbnail provider each time a tooltip is asked for.
        return IconTooltipDecorator::decorate(item->path, thumbnail_provider_->requestIcon(item->guid),
                                              TooltipIconSize, TooltipIconSize);
    case GuidRole:
        return item->guid.isValid() ? QVariant::fromValue(item->guid) : QVariant();
    case VideoMemoryRole:
        // Raw bytes, not the formatted display text, so callers can compare or add them.
        return QVariant(qulonglong(item->vram_usage));
    default:
        return {};
    }
}

QVariant TexturesModel::displayText(const TextureItem &item, int column) const
{
    switch (column) {
    case COLUMN_PATH:
        return item.path;
    case COLUMN_EXTENSION:
        return item.extension;
    case COLUMN_RAM:
        return memoryCell(item.ram_usage);
    case COLUMN_VIDEO_MEMORY:
        return memoryCell(item.vram_usage);
    case COLUMN_FORMAT:
        return item.format.isEmpty() ? QVariant() : QVariant(item.format);
    case COLUMN_RESOLUTION:
        // Example: 512 by 256 gives "512x256"; a zero or negative side gives an empty cell.
        if (item.texture_width <= 0 || item.texture_height <= 0)
            return {};
        return QStringLiteral("%1x%2").arg(item.texture_width).arg(item.texture_height);
    default:
        SOFT_ASSERT_RETURN(0, QVariant());
    }
}

QVariant TexturesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case COLUMN_PATH: return tr("Path");
    case COLUMN_EXTENSION: return tr("Extension");
    case COLUMN_RAM: return tr("RAM");
    case COLUMN_VIDEO_MEMORY: return tr("Video Memory");
    case COLUMN_FORMAT: return tr("Format");
    case COLUMN_RESOLUTION: return tr("Resolution");
    default: SOFT_ASSERT_RETURN(0, QVariant());
    }
}

Qt::ItemFlags TexturesModel::flags(const QModelIndex &index) const
{
    // An index without an item, because it is out of range or there is no list, is neither enabled
    // nor selectable.
    return itemAt(index) ? QAbstractTableModel::flags(index) : Qt::NoItemFlags;
}

} // namespace tprof

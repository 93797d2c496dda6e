/*
 * Backs the read-only check list of assets. setItems takes a vector by value, appends each item's
 * translated state label to its text, records the GUIDs in a hash and swaps both in under one
 * model reset. data then serves the labelled text for display, edit and tooltip, a red foreground
 * for the two defective states, and the GUID under GuidRole; contains answers membership from the
 * hash.
 */
#include <build_tool/models/AssetsListModel.h>

#include <QColor>

#include <utility>

namespace build {

namespace {

// Rows whose files do not match what the build expects, in the red of the package trees.
constexpr QRgb DEFECTIVE_COLOUR = qRgb(255, 124, 124);

// The labels are marked in the model's translation context so that tr in setItems finds them; an
// enum value outside the switch gets an empty label.
const char *stateLabel(AssetCheckState state)
{
    switch (state) {
    case AssetCheckState::SourceAndRuntime:
        return QT_TRANSLATE_NOOP("build::AssetsListModel", "          [Source and Runtime]");
    case AssetCheckState::Source:
        return QT_TRANSLATE_NOOP("build::AssetsListModel", "          [Source]");
    case AssetCheckState::SourceWithRuntime:
        return QT_TRANSLATE_NOOP("build::AssetsListModel", "          [Source and it has a Runtime]");
    case AssetCheckState::Runtime:
        return QT_TRANSLATE_NOOP("build::AssetsListModel", "          [Runtime]");
    case AssetCheckState::NoRuntime:
        return QT_TRANSLATE_NOOP("build::AssetsListModel", "          [No Runtime]");
    }
    return "";
}

bool isDefective(AssetCheckState state)
{
    // Defective means the runtime exists but only the source is taken, or the runtime is asked for
    // but none exists.
    return state == AssetCheckState::SourceWithRuntime || state == AssetCheckState::NoRuntime;
}

} // namespace

AssetsListModel::AssetsListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void AssetsListModel::setItems(Korvane::Vector<AssetsListItem> items)
{
    // Made before the reset: memory that runs out leaves the list as it was.
    Korvane::Hash<Korvane::KGUID> guids;
    guids.reserve(items.size());
    for (AssetsListItem &item : items) {
        // For example, "levels/a.world" in state Runtime becomes "levels/a.world
        // [Runtime]"; the items must therefore arrive without labels.
        item.text += tr(stateLabel(item.state));
        guids.insert(item.guid);
    }
    beginResetModel();
    items_ = std::move(items);
    guids_ = std::move(guids);
    endResetModel();
}

bool AssetsListModel::contains(const Korvane::KGUID &guid) const
{
    return guids_.contains(guid);
}

int AssetsListModel::rowCount(const QModelIndex &) const
{
    return int(items_.size());
}

int AssetsListModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant AssetsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const AssetsListItem &item = items_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return item.text;
    case Qt::ForegroundRole:
        // An empty variant leaves the view's default colour.
        return isDefective(item.state) ? QVariant(QColor(DEFECTIVE_COLOUR)) : QVariant();
    case GuidRole:
        return QVariant::fromValue(item.guid);
    default:
        return {};
    }
}

} // namespace build

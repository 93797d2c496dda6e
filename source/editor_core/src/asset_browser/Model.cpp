#include <editor_core/asset_browser/Model.h>

#include <editor_core/asset_browser/AssetIcons.h>
#include <editor_core/asset_browser/AssetItem.h>
#include <editor_core/asset_browser/DirIconStorage.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/core/ReserveOneMore.h>

#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace as {

Model::Model(AssetManager &manager, const QString &data_path, QObject *parent)
    : QAbstractListModel(parent)
    , manager_(manager)
    , data_path_(QDir::cleanPath(data_path))
{
}

QModelIndex Model::indexByPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(path);
    const auto found = rows_.constFind(clean);
    if (found != rows_.cend())
        return index(found.value());

    Entry entry{clean, {}};
    if (!manager_.hasDir(clean)) {
        const Asset asset = manager_.asset(clean);
        if (asset.isNull())
            return {};
        entry.guid = asset.getGUID();
    }
    const int row = entries_.size();
    // What can run out of memory comes before the views wait for the row: room for it, and its
    // look-up, taken back when telling them throws.
    core::reserveOneMore(entries_);
    const auto looked_up = rows_.insert(clean, row);
    try {
        beginInsertRows(QModelIndex(), row, row);
    } catch (...) {
        rows_.erase(looked_up);
        throw;
    }
    entries_.append(entry);
    endInsertRows();
    return index(row);
}

int Model::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : entries_.size();
}

QVariant Model::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = entries_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return QFileInfo(entry.path).fileName();
    case Qt::DecorationRole:
        return icon(entry);
    case AssetGuidRole:
        return !entry.guid.isValid() ? QVariant() : QVariant::fromValue(entry.guid);
    case AssetPathRole:
        return entry.path;
    default:
        return {};
    }
}

QVariant Model::icon(const Entry &entry) const
{
    if (!entry.guid.isValid()) {
        if (!dir_icons_)
            return {};
        // As in the browsers: a folder is empty without assets and without folders below it.
        const bool is_empty = manager_.assetGUIDsForDirectory(entry.path).empty()
            && manager_.getDirPathsRecursive(entry.path).isEmpty();
        return dir_icons_->folder(isCoreFolder(data_path_, entry.path), is_empty);
    }
    // The asset may have gone since its row was made.
    const Asset asset = manager_.asset(entry.guid);
    return asset.isNull() ? QVariant() : QVariant(assetTypeIcon(asset.getType()));
}

} // namespace as

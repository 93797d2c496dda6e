#include <packages/addon/IconProvier.h>

#include <packages/addon/Items.h>

#include <editor_core/fs/PathUtils.h>

#include <korvane/KorvaneMetaTypes.h>

#include <QAbstractItemModel>

namespace pkg::addon {

namespace {

// Entry paths are relative to the project folder; the data folder's own files lie under
// "data/". Compared case-sensitively, as the meta writes them.
bool isInDataFolder(const QString &path)
{
    return path.startsWith(QLatin1String("data/")) || path.startsWith(QLatin1String("/data/"));
}

} // namespace

IconProvier::IconProvier(Thumbnails *thumbnails)
    : coral_folder_icon_(QStringLiteral(":/images/assets/folder_coral.png"))
    , folder_icon_(QStringLiteral(":/images/assets/folder.png"))
{
    if (thumbnails)
        provider_.init(thumbnails);
    connect(&provider_, &ThumbnailProvider::updateThumbnail, this, &IconProvier::onThumbnailUpdated);
}

QIcon IconProvier::icon(const QModelIndex &index)
{
    const QString path = index.data(PathRole).toString();
    const bool directory = index.data(DirectoryRole).toBool();
    if (!isInDataFolder(path))
        return directory ? coral_folder_icon_ : QIcon();
    const Korvane::KGUID guid = index.data(IdRole).value<Korvane::KGUID>();
    if (!guid.isValid())
        return directory ? folder_icon_ : provider_.getTypedIcon(core::getExtensionLowercase(path));
    requested_.insert(guid, QPersistentModelIndex(index));
    return provider_.requestIcon(guid);
}

void IconProvier::clearRequests()
{
    requested_.clear();
}

void IconProvier::onThumbnailUpdated(const Korvane::KGUID &guid, const QIcon &)
{
    const QPersistentModelIndex index = requested_.value(guid);
    if (!index.isValid())
        return;
    // The row asks again and gets the thumbnail that is now cached.
    auto *model = const_cast<QAbstractItemModel *>(index.model());
    emit model->dataChanged(index, index, {Qt::DecorationRole});
}

} // namespace pkg::addon

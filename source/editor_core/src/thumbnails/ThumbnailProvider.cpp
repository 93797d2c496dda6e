#include <editor_core/thumbnails/ThumbnailProvider.h>

#include <editor_core/thumbnails/Thumbnails.h>

#include <korvane/Assert.h>

ThumbnailProvider::ThumbnailProvider(QObject *parent)
    : QObject(parent)
{
}

void ThumbnailProvider::init(Thumbnails *thumbnails)
{
    KORVANE_ASSERT(thumbnails && !thumbnails_);
    thumbnails_ = thumbnails;
    connect(thumbnails_, &Thumbnails::updateThumbnail, this, &ThumbnailProvider::onThumbnail);
}

const QIcon &ThumbnailProvider::requestIcon(const Korvane::KGUID &guid)
{
    auto found = icons_.find(guid);
    if (found == icons_.end())
        found = icons_.insert(guid, thumbnails_ ? thumbnails_->requestIcon(guid) : QIcon());
    return found.value();
}

void ThumbnailProvider::onThumbnail(const Korvane::KGUID &guid, const QIcon &icon)
{
    icons_.insert(guid, icon);
    emit updateThumbnail(guid, icon);
}

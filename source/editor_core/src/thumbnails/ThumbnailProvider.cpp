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
    connect(thumbnails_, &Thumbnails::updateThumbnail, this, &ThumbnailProvider::updateThumbnail);
    connect(thumbnails_, &Thumbnails::updateFailed, this, &ThumbnailProvider::updateFailed);
}

QIcon ThumbnailProvider::requestIcon(const Korvane::KGUID &guid)
{
    return thumbnails_ ? thumbnails_->requestIcon(guid) : QIcon();
}

QIcon ThumbnailProvider::getTypedIcon(const QString &extension)
{
    return thumbnails_ ? thumbnails_->getTypedIcon(extension) : QIcon();
}

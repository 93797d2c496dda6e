#include <editor_core/thumbnails/ThumbnailProvider.h>

#include <korvane/Assert.h>

ThumbnailProvider::ThumbnailProvider(QObject *parent)
    : QObject(parent)
{
}

void ThumbnailProvider::init(Thumbnails *thumbnails)
{
    KORVANE_ASSERT(thumbnails && !thumbnails_);
    thumbnails_ = thumbnails;
}

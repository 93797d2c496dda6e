/*
 * Forwards icon requests from views to a Thumbnails service set once by init, and keeps the last
 * icon for each GUID so the returned reference outlives the call. It relays the service's updates
 * and failures onward. Before init, every request gets one static empty icon.
 */
#include <editor_core/thumbnails/ThumbnailProvider.h>

#include <editor_core/thumbnails/Thumbnails.h>

#include <korvane/Assert.h>

ThumbnailProvider::ThumbnailProvider(QObject *parent)
    : QObject(parent)
{
}

void ThumbnailProvider::init(Thumbnails *thumbnails)
{
    // init takes a service and may be called only once.
    KORVANE_ASSERT(thumbnails && !thumbnails_);
    thumbnails_ = thumbnails;
    connect(thumbnails_, &Thumbnails::updateThumbnail, this, &ThumbnailProvider::keepThumbnail);
    connect(thumbnails_, &Thumbnails::updateFailed, this, &ThumbnailProvider::updateFailed);
}

const QIcon &ThumbnailProvider::requestIcon(const Korvane::KGUID &guid)
{
    static const QIcon none;
    if (!thumbnails_)
        return none;
    // The service is asked every time: it starts a new thumbnail when the asset changed.
    QIcon &kept = icons_[guid];
    kept = thumbnails_->requestIcon(guid);
    return kept;
}

const QIcon &ThumbnailProvider::requestMaterialCustomIcon(const Korvane::KGUID &guid, const char *)
{
    return requestIcon(guid);
}

void ThumbnailProvider::keepThumbnail(const Korvane::KGUID &guid, const QIcon &icon)
{
    // Only GUIDs requested here before are updated in the map, but the signal goes out for every
    // GUID.
    const auto kept = icons_.find(guid);
    if (kept != icons_.end())
        *kept = icon;
    emit updateThumbnail(guid, icon);
}

bool ThumbnailProvider::isWanted(const Korvane::KGUID &guid)
{
    bool visible = false;
    bool known = false;
    emit filter(visible, known, guid);
    // A GUID that no filter receiver marks as known is wanted; a known one is wanted only when it
    // is visible.
    return visible || !known;
}

QIcon ThumbnailProvider::getTypedIcon(const QString &extension)
{
    return thumbnails_ ? thumbnails_->getTypedIcon(extension) : QIcon();
}

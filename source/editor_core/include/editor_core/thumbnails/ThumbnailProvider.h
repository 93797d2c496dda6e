#pragma once

#include <korvane/KorvaneGUID.h>

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>

class Thumbnails;

// A window's way to the thumbnails service: made before the window's presenter and handed to
// it, so the presenter asks this provider and never the editor globals. Thumbnails that arrive
// later are passed on through updateThumbnail.
class ThumbnailProvider : public QObject
{
    Q_OBJECT

public:
    explicit ThumbnailProvider(QObject *parent = nullptr);

    // Once, before the provider is handed on.
    void init(Thumbnails *thumbnails);
    Thumbnails *thumbnails() const { return thumbnails_; }

    // The asset's thumbnail, or its type's icon while the thumbnail is made; a null icon before
    // init. The provider keeps the icon per asset, so the reference stays valid for its life;
    // the final thumbnail replaces it when it arrives.
    const QIcon &requestIcon(const Korvane::KGUID &guid);
    // The icon of the asset type of files with this extension (without the dot); a null icon
    // before init.
    QIcon getTypedIcon(const QString &extension);

signals:
    void updateThumbnail(const Korvane::KGUID &guid, const QIcon &icon);

private:
    void keepThumbnail(const Korvane::KGUID &guid, const QIcon &icon);

    Thumbnails *thumbnails_ = nullptr;
    QHash<Korvane::KGUID, QIcon> icons_;
};

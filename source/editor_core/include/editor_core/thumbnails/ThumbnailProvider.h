#pragma once

#include <korvane/KorvaneGUID.h>

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>

class Thumbnails;

// A presenter's way to the thumbnails service: made before the presenter and handed to it, so
// the presenter asks this provider and never the editor globals. It relays the service's
// answers, so a window can listen to the provider alone.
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
    // The material's thumbnail as it looks on the given preview mesh, like requestIcon. The
    // service draws one swatch per material, whatever the mesh.
    const QIcon &requestMaterialCustomIcon(const Korvane::KGUID &guid, const char *mesh);
    // The icon of the asset type of files with this extension (without the dot); a null icon
    // before init.
    QIcon getTypedIcon(const QString &extension);
    // Whether the asset's thumbnail is worth making now: true unless a listener of `filter`
    // knows the asset and none of those shows it.
    bool isWanted(const Korvane::KGUID &guid);

signals:
    void updateThumbnail(const Korvane::KGUID &guid, const QIcon &icon);
    void updateFailed(const Korvane::KGUID &guid);
    // Asks the listeners about one asset, synchronously: a listener that lists the asset sets
    // `known` and ORs into `visible` whether it shows it on screen. A listener finding both set
    // already has nothing to add.
    void filter(bool &visible, bool &known, const Korvane::KGUID &guid);

private:
    void keepThumbnail(const Korvane::KGUID &guid, const QIcon &icon);

    Thumbnails *thumbnails_ = nullptr;
    QHash<Korvane::KGUID, QIcon> icons_;
};

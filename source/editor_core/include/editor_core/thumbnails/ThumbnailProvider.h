#pragma once

#include <korvane/KorvaneGUID.h>

#include <QHash>
#include <QIcon>
#include <QObject>

class Thumbnails;

// A window's way to the thumbnails service: made before the window's models and handed to
// them, so they ask this provider and never the editor globals. It keeps one icon per asked
// GUID, replaced when the final thumbnail arrives, and relays the service's updates.
class ThumbnailProvider : public QObject
{
    Q_OBJECT

public:
    explicit ThumbnailProvider(QObject *parent = nullptr);

    // Once, before the provider is handed on.
    void init(Thumbnails *thumbnails);
    Thumbnails *thumbnails() const { return thumbnails_; }

    // The icon to show now for the asset: the final thumbnail once it came, else the service's
    // answer (a null icon without a service). The reference stays valid until the next request.
    const QIcon &requestIcon(const Korvane::KGUID &guid);

signals:
    // The final thumbnail of an asset, after the provider kept it.
    void updateThumbnail(const Korvane::KGUID &guid, const QIcon &icon);

private:
    void onThumbnail(const Korvane::KGUID &guid, const QIcon &icon);

    Thumbnails *thumbnails_ = nullptr;
    QHash<Korvane::KGUID, QIcon> icons_;
};

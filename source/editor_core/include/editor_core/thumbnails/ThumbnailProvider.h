#pragma once

#include <korvane/KorvaneGUID.h>

#include <QIcon>
#include <QObject>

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

    // The service's icon for the asset; an empty icon before init().
    QIcon requestIcon(const Korvane::KGUID &guid);

signals:
    void updateThumbnail(const Korvane::KGUID &guid, const QIcon &icon);
    void updateFailed(const Korvane::KGUID &guid);

private:
    Thumbnails *thumbnails_ = nullptr;
};

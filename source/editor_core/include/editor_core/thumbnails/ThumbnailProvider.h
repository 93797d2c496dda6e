#pragma once

#include <QObject>

class Thumbnails;

// The material presenter's way to the thumbnails service: made before the presenter and handed
// to it, so the presenter asks this provider and never the editor globals.
class ThumbnailProvider : public QObject
{
    Q_OBJECT

public:
    explicit ThumbnailProvider(QObject *parent = nullptr);

    // Once, before the provider is handed on.
    void init(Thumbnails *thumbnails);
    Thumbnails *thumbnails() const { return thumbnails_; }

private:
    Thumbnails *thumbnails_ = nullptr;
};

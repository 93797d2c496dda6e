#pragma once

#include <editor_core/timers/ThrottlingTimer.h>

#include <korvane/KorvaneGUID.h>

#include <QObject>
#include <QPointer>

#include <functional>

class Thumbnails;

// Follows the making of asset thumbnails: it names every asset whose picture is being made,
// and stays active from the first one until no request is left.
class ThumbnailsGenerationWatcher : public QObject
{
    Q_OBJECT

public:
    // Maps an asset's GUID to the name people know it by.
    using AssetNameFunction = std::function<QString(const Korvane::KGUID &)>;

    ThumbnailsGenerationWatcher(AssetNameFunction asset_name, Thumbnails *thumbnails, QObject *parent = nullptr);

    bool isActive() const { return active_; }

signals:
    void generationStarted(const QString &asset_name);
    void finished();

private:
    void onGenerationStarted(const Korvane::KGUID &guid);
    void onTimerExpired();

    AssetNameFunction asset_name_;
    QPointer<Thumbnails> thumbnails_;
    core::ThrottlingTimer timer_;
    bool active_ = false;
};

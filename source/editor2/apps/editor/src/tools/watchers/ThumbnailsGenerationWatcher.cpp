#include <tools/watchers/ThumbnailsGenerationWatcher.h>

#include <editor_core/thumbnails/Thumbnails.h>

#include <korvane/Assert.h>

namespace {

// How often the request count is looked at while pictures are being made.
const int checkMs = 1000;

} // namespace

ThumbnailsGenerationWatcher::ThumbnailsGenerationWatcher(AssetNameFunction asset_name, Thumbnails *thumbnails,
                                                         QObject *parent)
    : QObject(parent)
    , asset_name_(std::move(asset_name))
    , thumbnails_(thumbnails)
{
    KORVANE_ASSERT(asset_name_);
    KORVANE_ASSERT(thumbnails);
    connect(thumbnails, &Thumbnails::generationStarted, this, &ThumbnailsGenerationWatcher::onGenerationStarted);
    connect(&timer_, &core::ThrottlingTimer::expired, this, &ThumbnailsGenerationWatcher::onTimerExpired);
}

void ThumbnailsGenerationWatcher::onGenerationStarted(const Korvane::KGUID &guid)
{
    // Active only with the timer that ends it running.
    timer_.postpone(checkMs);
    active_ = true;
    emit generationStarted(asset_name_(guid));
}

void ThumbnailsGenerationWatcher::onTimerExpired()
{
    if (thumbnails_ && thumbnails_->requestCount() > 0) {
        timer_.postpone(checkMs);
        return;
    }
    active_ = false;
    emit finished();
}

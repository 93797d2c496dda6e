#include <editor_core/thumbnails/Thumbnails.h>

#include "ThumbnailJob.h"

#include <editor_core/asset_browser/AssetIcons.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/Queue.h>

#include <korvane/Assert.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <algorithm>

Thumbnails::Thumbnails(QObject *parent)
    : QObject(parent)
{}

Thumbnails::~Thumbnails()
{
    shutdown();
}

void Thumbnails::init(EditorLogic * /*editor_logic*/, tbb::Queue *queue, as::AssetManager *asset_manager, int size,
                      const QString &folder)
{
    SOFT_ASSERT(queue && asset_manager && size > 0);
    queue_ = queue;
    asset_manager_ = asset_manager;
    size_ = size;
    folder_ = core::normalizeDirPath(QDir::isAbsolutePath(folder) ? folder : core::appendPath(asset_manager->rootPath(), folder));
    active_ = true;
    // A changed or removed asset needs a new picture; the cache file goes stale by its date.
    connect(asset_manager_, &as::AssetManager::changed, this, &Thumbnails::forget);
    connect(asset_manager_, &as::AssetManager::aboutToBeRemoved, this, &Thumbnails::forget);
}

void Thumbnails::shutdown()
{
    active_ = false;
    for (const std::shared_ptr<ThumbnailJob> &job : qAsConst(running_))
        job->cancel();
    running_.clear();
    ready_.clear();
    // The asset manager may go before this service does.
    if (asset_manager_)
        disconnect(asset_manager_, nullptr, this, nullptr);
    asset_manager_ = nullptr;
}

QIcon Thumbnails::requestIcon(const Korvane::KGUID &guid)
{
    if (!active_)
        return as::assetTypeIcon(as::BEGIN);
    const auto known = icons_.constFind(guid);
    if (known != icons_.constEnd())
        return known.value();
    const int type = asset_manager_->assetType(guid);
    if (!isRequested(guid)) {
        if (!asset_manager_->hasAsset(guid))
            ready_.append({guid, type, {}, true});
        else if (type == as::TEXTURE)
            startJob(guid);
        else
            ready_.append({guid, type, {}, false});
    }
    return as::assetTypeIcon(type);
}

QIcon Thumbnails::getTypedIcon(const QString &extension)
{
    return as::assetTypeIcon(as::typeFromExtension(extension));
}

void Thumbnails::update()
{
    for (int i = 0; i < DeliveriesPerUpdate && !ready_.isEmpty(); ++i) {
        // Taken first: a receiver may request again.
        const Answer answer = ready_.takeFirst();
        if (answer.failed) {
            emit updateFailed(answer.guid);
            continue;
        }
        const QIcon icon = answer.image.isNull() ? as::assetTypeIcon(answer.type) : QIcon(QPixmap::fromImage(answer.image));
        icons_.insert(answer.guid, icon);
        emit updateThumbnail(answer.guid, icon);
    }
}

QString Thumbnails::cachePath(const Korvane::KGUID &guid) const
{
    const QString hex = QString::fromLatin1(guid.makeString().get());
    return folder_ + hex.left(2) + QLatin1Char('/') + hex + QStringLiteral(".png");
}

void Thumbnails::startJob(const Korvane::KGUID &guid)
{
    const QString source = asset_manager_->filePath(guid);
    const QString cache = cachePath(guid);
    const QFileInfo cached(cache);
    const bool use_cache = cached.isFile() && cached.lastModified() >= QFileInfo(source).lastModified();
    auto job = std::make_shared<ThumbnailJob>(source, cache, size_, use_cache);
    running_.insert(guid, job);
    connect(job.get(), &tbb::QJob::done, this, [this, guid, raw = job.get()] { onJobDone(guid, raw); });
    if (!use_cache)
        emit generationStarted(guid);
    queue_->enqueue(job);
}

void Thumbnails::onJobDone(const Korvane::KGUID &guid, const ThumbnailJob *job)
{
    const auto it = running_.find(guid);
    // Shut down meanwhile.
    if (it == running_.end() || it.value().get() != job)
        return;
    const QImage image = job->image();
    running_.erase(it);
    ready_.append({guid, as::TEXTURE, image, image.isNull()});
}

bool Thumbnails::isRequested(const Korvane::KGUID &guid) const
{
    return running_.contains(guid)
        || std::any_of(ready_.begin(), ready_.end(), [&guid](const Answer &answer) { return answer.guid == guid; });
}

void Thumbnails::forget(const Korvane::KGUID &guid)
{
    icons_.remove(guid);
}

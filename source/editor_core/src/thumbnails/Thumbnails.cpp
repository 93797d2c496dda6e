#include <editor_core/thumbnails/Thumbnails.h>

#include "MeshPicture.h"
#include "ThumbnailJob.h"

#include <editor_core/asset_browser/AssetIcons.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/render/NodeRenderer.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace {

// How large the front of a mesh's bound box is drawn in its thumbnail: a little smaller than
// the picture.
constexpr double MeshZoom = 0.9;

} // namespace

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
    for (const Running &running : qAsConst(running_))
        running.job->cancel();
    running_.clear();
    ready_.clear();
    meshes_.clear();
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
    const Source source = sourceOf(guid);
    if (!isRequested(guid)) {
        switch (source.kind) {
        case Source::Unknown:
        case Source::TypeIcon:
            ready_.append({guid, source.type, {}, source.kind == Source::Unknown});
            break;
        case Source::Texture: {
            const bool fresh = isCacheFresh(guid, source.path);
            if (!fresh)
                emit generationStarted(guid);
            startJob(guid, source.type, ThumbnailJob::scaledImage(source.path, size_), fresh);
            break;
        }
        case Source::Mesh:
            if (isCacheFresh(guid, source.path)) {
                startJob(guid, source.type, {}, true);
            } else {
                emit generationStarted(guid);
                meshes_.append({guid, source.file});
            }
            break;
        }
    }
    return as::assetTypeIcon(source.type);
}

QIcon Thumbnails::getTypedIcon(const QString &extension)
{
    return as::assetTypeIcon(as::typeFromExtension(extension));
}

void Thumbnails::update()
{
    drawMeshes();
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

Thumbnails::Source Thumbnails::sourceOf(const Korvane::KGUID &guid) const
{
    Source source;
    source.type = asset_manager_->assetType(guid);
    if (asset_manager_->hasAsset(guid)) {
        if (source.type == as::TEXTURE) {
            source.kind = Source::Texture;
            source.path = asset_manager_->filePath(guid);
            return source;
        }
        if (source.type != as::MESH) {
            source.kind = Source::TypeIcon;
            return source;
        }
        // A mesh asset's own file is its source runtime.
        source.file = asset_manager_->asset(guid).findSRuntime().getGUID();
    } else if (Korvane::FileSystem::isFileExist(guid)
               && QString::fromUtf8(Korvane::FileSystem::getExtension(guid).get()).compare(QLatin1String("mesh"), Qt::CaseInsensitive) == 0) {
        // The file of a mesh that belongs to no asset of its own: a model's runtime, say.
        source.type = as::MESH;
        source.file = guid;
    } else {
        return source;
    }
    source.kind = Source::Mesh;
    source.path = QString::fromUtf8(Korvane::FileSystem::getAbsolutePath(source.file).get());
    return source;
}

bool Thumbnails::isCacheFresh(const Korvane::KGUID &guid, const QString &source_path) const
{
    const QFileInfo cached(cachePath(guid));
    return cached.isFile() && cached.lastModified() >= QFileInfo(source_path).lastModified();
}

void Thumbnails::startJob(const Korvane::KGUID &guid, int type, std::function<QImage()> make, bool use_cache)
{
    auto job = std::make_shared<ThumbnailJob>(std::move(make), cachePath(guid), use_cache);
    running_.insert(guid, {job, type});
    connect(job.get(), &tbb::QJob::done, this, [this, guid, raw = job.get()] { onJobDone(guid, raw); });
    queue_->enqueue(job);
}

void Thumbnails::drawMeshes()
{
    if (meshes_.isEmpty())
        return;
    NodeRenderer renderer;
    // A little room around the mesh, so its outline shows whole.
    renderer.zoom = MeshZoom;
    for (int i = 0; i < DeliveriesPerUpdate && !meshes_.isEmpty(); ++i) {
        const MeshDrawing drawing = meshes_.takeFirst();
        QImage picture = drawMeshPicture(renderer, drawing.file, size_);
        // A mesh that cannot be drawn keeps its type's icon.
        if (picture.isNull())
            ready_.append({drawing.guid, as::MESH, {}, false});
        else
            startJob(drawing.guid, as::MESH, ThumbnailJob::drawnPicture(std::move(picture)), false);
    }
}

void Thumbnails::onJobDone(const Korvane::KGUID &guid, const ThumbnailJob *job)
{
    const auto it = running_.find(guid);
    // Shut down meanwhile.
    if (it == running_.end() || it.value().job.get() != job)
        return;
    const int type = it.value().type;
    const QImage image = job->image();
    running_.erase(it);
    // Only the cache of a mesh is read on the queue: a cached picture that cannot be read is drawn
    // again.
    if (image.isNull() && type == as::MESH) {
        meshes_.append({guid, sourceOf(guid).file});
        return;
    }
    ready_.append({guid, type, image, image.isNull()});
}

bool Thumbnails::isRequested(const Korvane::KGUID &guid) const
{
    return running_.contains(guid)
        || std::any_of(ready_.begin(), ready_.end(), [&guid](const Answer &answer) { return answer.guid == guid; })
        || std::any_of(meshes_.begin(), meshes_.end(), [&guid](const MeshDrawing &drawing) { return drawing.guid == guid; });
}

void Thumbnails::forget(const Korvane::KGUID &guid)
{
    icons_.remove(guid);
    // Meshes are asked for by their files too, which change with their asset.
    for (const as::Runtime &runtime : asset_manager_->asset(guid).getRuntimes())
        icons_.remove(runtime.getGUID());
}

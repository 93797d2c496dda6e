#pragma once

#include <korvane/KorvaneGUID.h>

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class EditorLogic;
class ThumbnailJob;

namespace as {
class AssetManager;
} // namespace as

namespace tbb {
class Queue;
} // namespace tbb

// The editor's asset thumbnails. requestIcon() answers at once with the icon of the asset's
// type; the real one follows through updateThumbnail() (or updateFailed()) from a later
// update(). Pictures of textures are scaled on the job queue; meshes (a mesh asset, or a mesh
// file by its file GUID, as of a model's runtime) are drawn by the node renderer in update();
// both are cached as "<folder>/<aa>/<guid>.png" (aa: the GUID's first two hex digits). Other
// assets keep their type's icon. update() (the frame tick) draws at most DeliveriesPerUpdate
// meshes and hands out at most DeliveriesPerUpdate icons. GUI thread only.
class Thumbnails : public QObject
{
    Q_OBJECT

public:
    static constexpr int DeliveriesPerUpdate = 4;

    explicit Thumbnails(QObject *parent = nullptr);
    ~Thumbnails() override;

    // `size`: the longer side of a thumbnail in pixels; `folder`: the cache folder, relative
    // to the data folder (or absolute). Meshes are drawn apart from the world, so the editor
    // logic is not used.
    void init(EditorLogic *editor_logic, tbb::Queue *queue, as::AssetManager *asset_manager, int size,
              const QString &folder);
    // Cancels the work under way and drops what was not handed out; later requests get only
    // the type's icon.
    void shutdown();

    // The thumbnail already made, or the type's icon while one is made.
    QIcon requestIcon(const Korvane::KGUID &guid);
    // The icon of the asset type that files with this extension (without the dot) have.
    QIcon getTypedIcon(const QString &extension);
    void update();

    // Requests made and not answered yet.
    int requestCount() const { return meshes_.size() + running_.size() + ready_.size(); }
    int thumbnailSize() const { return size_; }
    // The cache file of an asset's thumbnail.
    QString cachePath(const Korvane::KGUID &guid) const;

signals:
    void updateThumbnail(const Korvane::KGUID &guid, const QIcon &icon);
    void updateFailed(const Korvane::KGUID &guid);
    // A picture is being made (not just read from the cache).
    void generationStarted(const Korvane::KGUID &guid);

private:
    // What a GUID's thumbnail is made from.
    struct Source
    {
        enum Kind
        {
            // The GUID names nothing: the request fails.
            Unknown,
            // The type's icon is the thumbnail.
            TypeIcon,
            Texture,
            Mesh,
        };
        Kind kind = Unknown;
        // The asset type, whose icon stands in until the thumbnail comes.
        int type = 0;
        // A mesh's file, by its file GUID.
        Korvane::KGUID file;
        // The file the picture is made from, whose date tells whether the cache is still good.
        QString path;
    };

    // An answer waiting for update(): a picture, the type's icon (no picture) or a failure.
    struct Answer
    {
        Korvane::KGUID guid;
        int type = 0;
        QImage image;
        bool failed = false;
    };

    // A mesh waiting for update() to draw it.
    struct MeshDrawing
    {
        Korvane::KGUID guid;
        Korvane::KGUID file;
    };

    struct Running
    {
        std::shared_ptr<ThumbnailJob> job;
        int type = 0;
    };

    Source sourceOf(const Korvane::KGUID &guid) const;
    bool isCacheFresh(const Korvane::KGUID &guid, const QString &source_path) const;
    // Without `make` the job only reads the cache.
    void startJob(const Korvane::KGUID &guid, int type, std::function<QImage()> make, bool use_cache);
    void drawMeshes();
    void onJobDone(const Korvane::KGUID &guid, const ThumbnailJob *job);
    bool isRequested(const Korvane::KGUID &guid) const;
    void forget(const Korvane::KGUID &guid);

    tbb::Queue *queue_ = nullptr;
    as::AssetManager *asset_manager_ = nullptr;
    int size_ = 0;
    QString folder_;
    // Between init() and shutdown().
    bool active_ = false;
    QList<MeshDrawing> meshes_;
    QHash<Korvane::KGUID, Running> running_;
    QList<Answer> ready_;
    QHash<Korvane::KGUID, QIcon> icons_;
};

/*
 * Runs one thumbnail job on a worker. runWork first tries the cached PNG, and otherwise calls the
 * Make function, which either scales a source image through the engine or returns a picture drawn
 * beforehand. The result is then written back to the cache path. A failed cache write only logs a
 * warning, and the job still succeeds with its picture.
 */
#include "ThumbnailJob.h"

#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneWholeFile.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The size of a `width` x `height` picture whose longer side becomes `size`, at least 1x1.
QSize fittedSize(int width, int height, int size)
{
    // For example, 200x100 at size 64 gives a scale of 0.32 and 64x32; 1000x1 at 64 gives
    // 64x0.064, which rounds to 0 and is raised to 1.
    const double scale = double(size) / std::max(width, height);
    return {std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale)))};
}

QImage scale(const QString &source_path, int size)
{
    Korvane::Ptr<Korvane::Image> source = Korvane::Image::create(source_path.toUtf8().constData());
    // Every image becomes a flat RGBA8 picture with 4 bytes per pixel, which the stride of the
    // view below relies on.
    if (source->isEmpty() || !source->convertToType(Korvane::Image::TYPE_2D)
        || !source->convertToFormat(Korvane::Image::FORMAT_RGBA8))
        return {};
    const QSize fitted = fittedSize(source->getWidth(), source->getHeight(), size);
    if (!source->resize(fitted.width(), fitted.height()))
        return {};
    const QImage view(source->getPixels(), fitted.width(), fitted.height(), fitted.width() * 4,
                      QImage::Format_RGBA8888);
    // The view borrows the engine image's pixels, which go with it.
    return view.copy();
}

} // namespace

ThumbnailJob::Make ThumbnailJob::scaledImage(QString source_path, int size)
{
    // The closure owns its path and size, so the worker can run it after the caller is gone.
    return [source_path = std::move(source_path), size] { return scale(source_path, size); };
}

ThumbnailJob::Make ThumbnailJob::drawnPicture(QImage picture)
{
    return [picture = std::move(picture)] { return picture; };
}

ThumbnailJob::ThumbnailJob(Make make, QString cache_path, bool use_cache)
    : make_(std::move(make))
    , cache_path_(std::move(cache_path))
    , use_cache_(use_cache)
{}

bool ThumbnailJob::runWork()
{
    // A cache file that is absent or fails to load falls through to making the picture.
    if (use_cache_ && image_.load(cache_path_, "PNG"))
        return true;
    if (!make_)
        return false;
    image_ = make_();
    if (image_.isNull())
        return false;
    // The job returns true even when writing the cache fails.
    writeCache();
    return true;
}

void ThumbnailJob::writeCache() const
{
    // When mayWriteFile refuses the path, the cache is skipped without a warning.
    if (!Korvane::mayWriteFile(cache_path_, "Thumbnails:"))
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QString reason;
    // Each failing step sets the reason; only a successful write returns before the warning.
    if (!QDir().mkpath(QFileInfo(cache_path_).absolutePath()))
        reason = QStringLiteral("cannot make its folder");
    else if (!image_.save(&buffer, "PNG"))
        reason = QStringLiteral("cannot encode the picture");
    else if (Korvane::writeWholeFile(cache_path_, png, reason))
        return;
    Korvane::Log::warning("Thumbnails: cannot write %s: %s\n", qUtf8Printable(cache_path_), qUtf8Printable(reason));
}

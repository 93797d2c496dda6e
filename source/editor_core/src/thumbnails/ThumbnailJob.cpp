#include "ThumbnailJob.h"

#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneLog.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The size of a `width` x `height` picture whose longer side becomes `size`, at least 1x1.
QSize fittedSize(int width, int height, int size)
{
    const double scale = double(size) / std::max(width, height);
    return {std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale)))};
}

} // namespace

ThumbnailJob::ThumbnailJob(QString source_path, QString cache_path, int size, bool use_cache)
    : source_path_(std::move(source_path))
    , cache_path_(std::move(cache_path))
    , size_(size)
    , use_cache_(use_cache)
{}

bool ThumbnailJob::runWork()
{
    if (use_cache_ && image_.load(cache_path_, "PNG"))
        return true;
    image_ = generate();
    if (image_.isNull())
        return false;
    writeCache();
    return true;
}

QImage ThumbnailJob::generate() const
{
    Korvane::Ptr<Korvane::Image> source = Korvane::Image::create(source_path_.toUtf8().constData());
    if (source->isEmpty() || !source->convertToType(Korvane::Image::TYPE_2D)
        || !source->convertToFormat(Korvane::Image::FORMAT_RGBA8))
        return {};
    const QSize size = fittedSize(source->getWidth(), source->getHeight(), size_);
    if (!source->resize(size.width(), size.height()))
        return {};
    const QImage view(source->getPixels(), size.width(), size.height(), size.width() * 4, QImage::Format_RGBA8888);
    // The view borrows the engine image's pixels, which go with it.
    return view.copy();
}

void ThumbnailJob::writeCache() const
{
    QSaveFile file(cache_path_);
    if (!QDir().mkpath(QFileInfo(cache_path_).absolutePath()) || !file.open(QIODevice::WriteOnly)
        || !image_.save(&file, "PNG") || !file.commit())
        Korvane::Log::warning("Thumbnails: cannot write %s\n", qUtf8Printable(cache_path_));
}

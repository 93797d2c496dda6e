#pragma once

#include <editor_core/jobs/QJob.h>

#include <QImage>
#include <QString>

#include <functional>

// Makes one thumbnail on a worker: reads the cached picture when it is still good, else makes it
// and caches the result as a PNG. The picture is read on the GUI thread once the job is done.
class ThumbnailJob : public tbb::QJob
{
    Q_OBJECT

public:
    // Makes the picture on the worker; a null picture is a failure.
    using Make = std::function<QImage()>;

    // The source image scaled so that its longer side is `size` pixels.
    static Make scaledImage(QString source_path, int size);
    // A picture drawn already (on the GUI thread), cached as it is.
    static Make drawnPicture(QImage picture);

    // Without `make` only the cache is read.
    ThumbnailJob(Make make, QString cache_path, bool use_cache);

    // Null when the job failed or never ran.
    const QImage &image() const { return image_; }

protected:
    bool runWork() override;

private:
    void writeCache() const;

    const Make make_;
    const QString cache_path_;
    const bool use_cache_;
    QImage image_;
};

#pragma once

#include <editor_core/jobs/QJob.h>

#include <QImage>
#include <QString>

// Makes one thumbnail on a worker: reads the cached picture when it is still good, else scales
// the source image so that its longer side is `size` pixels and caches the result as a PNG.
// The picture is read on the GUI thread once the job is done.
class ThumbnailJob : public tbb::QJob
{
    Q_OBJECT

public:
    ThumbnailJob(QString source_path, QString cache_path, int size, bool use_cache);

    // Null when the job failed or never ran.
    const QImage &image() const { return image_; }

protected:
    bool runWork() override;

private:
    QImage generate() const;
    void writeCache() const;

    const QString source_path_;
    const QString cache_path_;
    const int size_;
    const bool use_cache_;
    QImage image_;
};

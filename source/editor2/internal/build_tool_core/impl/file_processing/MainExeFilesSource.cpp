/*
 * Provides a prebuilt executable to the combiner. collect checks that the file exists, sets its
 * destination to the output binary folder plus its base name, and lists it as one copy.
 * exeRelativePath returns that destination. It is cleared at the start of each collect, so a
 * failed run leaves it empty.
 */
#include "MainExeFilesSource.h"

#include <launcher_utils/BuildLog.h>

#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>

#include <QFile>

#include <utility>

namespace build {

MainExeFilesSource::MainExeFilesSource(QString src_file_path, QString output_bin_dir)
    : src_file_path_(std::move(src_file_path))
    , output_bin_dir_(std::move(output_bin_dir))
{
}

bool MainExeFilesSource::collect(core::ProgressListener *listener, PostOperationQueue &, FileList &out)
{
    listener->setDescription(tr("Preparing main executable file."));
    KORVANE_ASSERT(!src_file_path_.isEmpty());
    exe_relative_path_.clear();
    if (!QFile::exists(src_file_path_)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Required file doesn't exist (%1).").arg(src_file_path_));
        return false;
    }
    exe_relative_path_ = output_bin_dir_ + core::getBasename(src_file_path_);
    out.append(FilePair{src_file_path_, exe_relative_path_});
    return listener->setValue(1, 1);
}

// The icon is ignored; the executable keeps the icon it already has.
void MainExeFilesSource::setIconFile(const QString &)
{
}

QString MainExeFilesSource::exeRelativePath() const
{
    return exe_relative_path_;
}

} // namespace build

#pragma once

#include <build_tool_core/impl/file_processing/ExeProviderSource.h>

#include <QCoreApplication>

namespace build {

// Provides a prebuilt executable that the user picked: it goes into the build's binary folder
// and keeps its own icon.
class MainExeFilesSource : public ExeProviderSource
{
    Q_DECLARE_TR_FUNCTIONS(MainExeFilesSource)

public:
    // `src_file_path`: the executable, absolute, not empty. `output_bin_dir`: the build's binary
    // folder relative to the build folder, ending in "/".
    MainExeFilesSource(QString src_file_path, QString output_bin_dir);

    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;
    void setIconFile(const QString &ico_path) override;
    QString exeRelativePath() const override;

private:
    QString src_file_path_;
    QString output_bin_dir_;
    QString exe_relative_path_;
};

} // namespace build

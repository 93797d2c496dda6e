#pragma once

#include <build_tool_core/impl/file_processing/ExeProviderSource.h>

#include <QString>

#include <memory>

namespace build {

class BinaryLauncherFilesSource;
class ScriptLauncherFilesSource;

// The one files source through which a build gets its executables and the launcher that
// starts them: it turns the application icon into a temporary ICO file, lets each executable
// provider (debug, development, release) add its executable with that icon, tells the launchers
// where the executables land and lets them add their files. Either one GUI launcher serves all
// executables, or a script launcher serves each. Its progress moves one tenth per report of a
// provider or launcher, up to ten.
class ExeCombiner : public FilesSource
{
public:
    // The GUI launcher; `icon_image_path`: the image to make the ICO file from, empty for none.
    ExeCombiner(std::unique_ptr<BinaryLauncherFilesSource> receiver_all, QString icon_image_path);
    // Script launchers for the release, development and debug executables; at least one.
    ExeCombiner(std::unique_ptr<ScriptLauncherFilesSource> receiver_release,
                std::unique_ptr<ScriptLauncherFilesSource> receiver_dev,
                std::unique_ptr<ScriptLauncherFilesSource> receiver_debug, QString icon_image_path);
    ~ExeCombiner() override;

    void setReleaseExe(std::unique_ptr<ExeProviderSource> provider);
    void setDevExe(std::unique_ptr<ExeProviderSource> provider);
    void setDebugExe(std::unique_ptr<ExeProviderSource> provider);

    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;

private:
    class ProgressWrapper;

    bool runLaunchers(ProgressWrapper &wrapper, PostOperationQueue &queue, FileList &out, const QString &ico_path,
                      const QString paths[3]);

    std::unique_ptr<ExeProviderSource> release_exe_;
    std::unique_ptr<ExeProviderSource> dev_exe_;
    std::unique_ptr<ExeProviderSource> debug_exe_;
    std::unique_ptr<ScriptLauncherFilesSource> receiver_release_;
    std::unique_ptr<ScriptLauncherFilesSource> receiver_dev_;
    std::unique_ptr<ScriptLauncherFilesSource> receiver_debug_;
    std::unique_ptr<BinaryLauncherFilesSource> receiver_all_;
    QString icon_image_path_;
};

// Makes the ICO file of the eight sizes 256 to 16 from the image at `image_path`, as a new
// temporary file, and queues its removal as soon as it exists. Empty (logged) on failure.
QString createIcoFile(const QString &image_path, PostOperationQueue &queue);

} // namespace build

#pragma once

#include <build_tool_core/PipelineStages.h>
#include <launcher_utils/BuildEnums.h>
#include <launcher_utils/LauncherSettings.h>

#include <QCoreApplication>
#include <QString>

namespace build {

// The GUI launcher of a build: the engine's prebuilt launcher program copied under the
// build's name (carrying the application icon on Windows), its settings file, the Qt libraries
// and plug-in folders it needs and, on Windows, the C++ runtime libraries.
class BinaryLauncherFilesSource : public FilesSource
{
    Q_DECLARE_TR_FUNCTIONS(BinaryLauncherFilesSource)

public:
    // `release_like`: the build has a release or development executable. `banner`, `app_icon`:
    // relative to the build folder, empty for none. `src_bin_path`: the engine's binary folder,
    // absolute, ending in "/". `output_dir`: where the launcher lands, empty or ending in "/".
    BinaryLauncherFilesSource(bool release_like, core_enums::System system,
                              core_enums::BuildConfiguration configuration, core_enums::SDKEdition edition,
                              core_enums::Binary binary, LauncherCommandLine command_line, QString banner,
                              QString app_icon, QString project_name, QString src_bin_path,
                              QString launcher_base_name, QString output_dir);

    // Relative to the build folder; empty when the build has no such executable.
    void setDebugExe(const QString &path);
    void setDevExe(const QString &path);
    void setReleaseExe(const QString &path);
    // The temporary ICO file, empty for none.
    void setIcoPath(const QString &path);

    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;

private:
    bool addLauncher(PostOperationQueue &queue, FileList &out, const QString &launcher_name) const;
    bool addSettings(PostOperationQueue &queue, FileList &out, const QString &launcher_name) const;
    bool addRuntimeLibraries(FileList &out) const;
    bool addRequired(FileList &out, const QString &name) const;
    void addPluginFolders(FileList &out) const;

    bool release_like_;
    core_enums::System system_;
    core_enums::BuildConfiguration configuration_;
    core_enums::SDKEdition edition_;
    core_enums::Binary binary_;
    LauncherCommandLine command_line_;
    QString banner_;
    QString app_icon_;
    QString project_name_;
    QString src_bin_path_;
    QString launcher_base_name_;
    QString output_dir_;
    QString debug_exe_;
    QString dev_exe_;
    QString release_exe_;
    QString ico_path_;
};

} // namespace build

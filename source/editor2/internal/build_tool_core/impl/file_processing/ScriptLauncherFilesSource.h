#pragma once

#include <build_tool_core/PipelineStages.h>
#include <launcher_utils/BuildEnums.h>
#include <launcher_utils/LauncherSettings.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <optional>

namespace build {

// A launcher script in the build folder (".bat" for Windows, ".sh" for Linux) that starts one
// executable of the build with the launcher's command line. Arguments are quoted for the
// script's shell so that each reaches the executable as it is; one that the Windows command
// interpreter would read as code is refused.
class ScriptLauncherFilesSource : public FilesSource
{
    Q_DECLARE_TR_FUNCTIONS(ScriptLauncherFilesSource)

public:
    // `output_file_name`: the script's name without extension; `output_bin_dir`: the build's
    // binary folder ("bin/"); `output_dir`: where the script lands, empty or ending in "/".
    ScriptLauncherFilesSource(core_enums::System system, LauncherCommandLine command_line, QString output_file_name,
                              QString output_bin_dir, QString output_dir);

    // The executable to start, relative to the build folder; set before collect.
    void setExeFilePath(const QString &exe_file_path);

    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;

    // The command line as the script writes it: each argument after one blank, quoted where it
    // must be. Nothing (logged) when an argument cannot be written safely.
    static std::optional<QByteArray> buildCommandLine(const LauncherCommandLine &command_line,
                                                      core_enums::System system);
    // The script for `system`; empty (logged) for an unknown system or a folder or file name
    // that the script cannot hold.
    static QByteArray makeScriptText(const QString &exe_file_path, core_enums::System system,
                                     const QString &output_bin_dir, const QByteArray &command_line);

private:
    core_enums::System system_;
    LauncherCommandLine command_line_;
    QString output_file_name_;
    QString output_bin_dir_;
    QString output_dir_;
    QString exe_file_path_;
};

} // namespace build

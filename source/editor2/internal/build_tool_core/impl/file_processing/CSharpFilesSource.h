#pragma once

#include <build_tool_core/impl/file_processing/ExeProviderSource.h>

#include <launcher_utils/BuildEnums.h>

#include <QCoreApplication>
#include <QString>

namespace build {

// Provides the project's own C# program as an executable of the build: adds the engine's two
// C# assemblies, publishes the C# project with the .NET tool as a self-contained application
// for the target system and lists everything published into the build's binary folder, sub-
// folders kept. The project file is never written: the build publishes an edited temporary
// copy of it (no post-build step, the build's icon, the chosen configuration). The tool's
// output folders are removed after the build.
class CSharpFilesSource : public ExeProviderSource
{
    Q_DECLARE_TR_FUNCTIONS(CSharpFilesSource)

public:
    // `cs_file`: the C# project file; `cs_binpath`: the folder under which the tool publishes;
    // `wrapper_path` and `sharp_path`: the folders of the engine's C# wrapper library and API
    // assembly; `output_bin_dir`: the build's binary folder relative to the build folder,
    // ending in "/"; `release`: false for the debug binary.
    CSharpFilesSource(QString cs_file, QString cs_binpath, core_enums::Precision precision, core_enums::System system,
                      QString wrapper_path, QString sharp_path, QString output_bin_dir, bool release);

    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;
    void setIconFile(const QString &ico_path) override;
    QString exeRelativePath() const override;

private:
    // The project prepared for publishing.
    struct PreparedProject
    {
        QString temporary_path;
        QString exe_file_name;
        QString configuration;
    };

    bool addEngineAssemblies(FileList &out) const;
    bool prepareProject(PreparedProject &prepared) const;
    QString chooseProjectConfiguration(const QStringList &names) const;
    // The folder the tool published into, or "" when publishing failed or was cancelled.
    QString publish(const PreparedProject &prepared, core::ProgressListener *listener, PostOperationQueue &queue) const;
    // Lists the published files; gives the executable's destination, or "" when it is not
    // directly in the folder.
    QString listPublished(const QString &publish_dir, const QString &exe_file_name, FileList &out) const;

    QString cs_file_;
    QString cs_binpath_;
    QString wrapper_path_;
    QString sharp_path_;
    QString output_bin_dir_;
    QString exe_relative_path_;
    QString icon_file_;
    core_enums::Precision precision_;
    core_enums::System system_;
    bool release_;
};

} // namespace build

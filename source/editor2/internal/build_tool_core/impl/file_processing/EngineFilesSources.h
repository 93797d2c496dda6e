#pragma once

#include <build_tool_core/PipelineStages.h>
#include <launcher_utils/BuildEnums.h>

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// The engine runtime of a build: the engine library, the libraries and data it needs beside it,
// and the sound library. Each lists its files into the build's binary ("bin/") or data ("data/")
// folder; a missing required file fails the build, a missing optional one is only logged.

namespace build {

// The engine library of one naming: release naming (shared by release and development
// binaries) or debug naming.
class EngineFilesSource : public FilesSource
{
    Q_DECLARE_TR_FUNCTIONS(EngineFilesSource)

public:
    EngineFilesSource(core_enums::System system, bool release, core_enums::Precision precision, QString bin_dir,
                      QString output_bin_dir);

    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;

private:
    QString bin_dir_;
    QString output_bin_dir_;
    core_enums::System system_;
    core_enums::Precision precision_;
    bool release_;
};

// The compiler runtime and shader compiler libraries (required), the VR library for Varjo on
// Windows (required), the engine's core data, the shader and pipeline-state caches of the video
// API and the system cache (all optional).
class ExtraEngineFilesSource : public FilesSource
{
    Q_DECLARE_TR_FUNCTIONS(ExtraEngineFilesSource)

public:
    // Folders end with "/"; `system_cache_file_path` is a file and may be missing.
    ExtraEngineFilesSource(core_enums::System system, core_enums::VideoAPI video_api,
                           QList<core_enums::VRMode> vr_modes, QString bin_dir, QString data_dir, QString cache_dir,
                           QString system_cache_file_path, QString output_bin_dir, QString output_data_dir);

    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;

private:
    bool addRuntimeLibraries(FileList &out) const;
    bool addRequiredLibraries(const QStringList &names, FileList &out) const;
    void addCoreData(FileList &out) const;
    void addCaches(FileList &out) const;
    void addOptionalFile(const QString &source, const QString &dest_dir, const QString &name, FileList &out) const;

    QString bin_dir_;
    QString data_dir_;
    QString cache_dir_;
    QString system_cache_file_path_;
    QString output_bin_dir_;
    QString output_data_dir_;
    core_enums::System system_;
    core_enums::VideoAPI video_api_;
    QList<core_enums::VRMode> vr_modes_;
};

// The OpenAL library.
class SoundFilesSource : public FilesSource
{
    Q_DECLARE_TR_FUNCTIONS(SoundFilesSource)

public:
    SoundFilesSource(core_enums::System system, QString bin_dir, QString output_bin_dir);

    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;

private:
    QString bin_dir_;
    QString output_bin_dir_;
    core_enums::System system_;
};

} // namespace build

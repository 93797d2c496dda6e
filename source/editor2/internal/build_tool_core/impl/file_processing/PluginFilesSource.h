#pragma once

#include <build_tool_core/PipelineStages.h>
#include <build_tool_core/impl/file_processing/BinaryTraits.h>

#include <QCoreApplication>
#include <QString>
#include <QVector>

namespace build {

// One plug-in of a build. No field is empty.
struct PluginPath
{
    // The plug-in's folder relative to the engine's binary folder.
    QString relative_source_path;
    // The plug-in's folder relative to the build's binary folder.
    QString relative_output_path;
    // The library's base name, e.g. "KorvaneSteam_plugin".
    QString name;
};

// The name without a leading "Korvane" and a trailing "_plugin", each dropped only when present
// (case-sensitive): "KorvaneSteam_plugin" and "Steam_plugin" both give "Steam". May be empty.
QString pluginBaseName(const QString &name);

// Copies the engine plug-ins a project uses into the build's binary folder, with the libraries,
// data files and folders that some of them need beside them. A missing file is logged and
// skipped; it never fails the build.
class PluginFilesSource : public FilesSource
{
    Q_DECLARE_TR_FUNCTIONS(PluginFilesSource)

public:
    // `bin_dir`: the engine's binary folder; `output_bin_dir`: the build's ("bin/").
    PluginFilesSource(BinaryTraits traits, QString bin_dir, QString output_bin_dir, QVector<PluginPath> plugin_paths);

    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;

private:
    void addPlugin(const PluginPath &plugin, FileList &out) const;
    QStringList dependencyFiles(const QString &base_name) const;

    BinaryTraits traits_;
    QString bin_dir_;
    QString output_bin_dir_;
    QVector<PluginPath> plugin_paths_;
};

} // namespace build

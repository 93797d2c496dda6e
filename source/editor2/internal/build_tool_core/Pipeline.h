#pragma once

#include <build_tool_core/PipelineStages.h>

#include <QString>

#include <memory>

namespace build {

// The folders of one build. Folders end with "/"; none but the two output folders holds "\\".
struct PipelinePaths
{
    // The engine binaries the build ships: the SDK's "bin/" or the running engine's folder.
    QString bin_dir;
    // The running engine's application folder.
    QString exe_dir;
    QString cache_dir;
    QString system_cache_file_path;
    // The SDK's development binaries, or empty.
    QString sdk_development_dir;
    // The project's data folder.
    QString data_dir;
    // Relative to the build folder.
    QString output_bin_dir = QStringLiteral("bin/");
    QString output_data_dir = QStringLiteral("data/");
};

// The stages of one build, as the pipeline creator made them.
struct Pipeline
{
    // Highest priority first.
    PreActions pre_actions;
    // In registration order; never empty.
    FilesSources system_files_sources;
    // In registration order; may be empty.
    FilesSources other_files_sources;
    // Never none.
    std::unique_ptr<FilesCopier> files_copier;
};

} // namespace build

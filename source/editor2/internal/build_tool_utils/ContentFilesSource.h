#pragma once

#include <build_tool_core/AssetPathExaminer.h>
#include <build_tool_core/PipelineStages.h>
#include <build_tool_utils/ContentFileGuids.h>

#include <editor_core/deps/DependenciesWalker.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

#include <memory>

class QTemporaryFile;

namespace build {

// Puts the project's content into a build: the files of the data folder that the dependency
// analysis finds (less the excluded ones) and the extra GUIDs, a copy of the project's boot
// configuration edited for the built application, and the GUID database "guids.db", in that
// order. The two generated files are temporary files removed after the build. Switches the
// engine's boot configuration to the project's file and back within collect, so nothing else
// may use it meanwhile. Worker thread only.
class ContentFilesSource : public FilesSource
{
    Q_DECLARE_TR_FUNCTIONS(ContentFilesSource)

public:
    struct Params
    {
        // The prototype each run copies.
        std::unique_ptr<deps::DependenciesWalker> deps_walker;
        // Where the files land, relative to the build folder; ends in "/".
        QString output_data_dir;
        // Which project files are wanted for their own sake; required.
        std::shared_ptr<const AssetPathExaminer> root_files_selector;
        // Files that go in whatever the analysis says (start world, banner, icon).
        Korvane::Vector<Korvane::KGUID> extra_guids;
        // The built application's window title (not empty) and icon (data-relative or empty).
        QString window_title;
        QString window_icon_path;
        // Files kept out of the found content.
        Korvane::Vector<Korvane::String> excluded_files;
        // The project's boot configuration to ship, as the file system resolves it.
        Korvane::String boot_config_path;
    };

    explicit ContentFilesSource(Params params);

    // False when the analysis was cancelled or a generated file could not be written.
    bool collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out) override;

    // Lets tests see which source files the analysis reads.
    void setFileReader(ContentFileGuids::FileReader reader);
    // What the source was made with.
    const Params &params() const { return params_; }

private:
    bool addBootConfig(PostOperationQueue &queue, FileList &out, Korvane::Vector<ContentFileGuid> &found);
    std::unique_ptr<QTemporaryFile> writeEditedBootConfig();
    void applyExclusions(Korvane::Vector<ContentFileGuid> &found) const;
    bool addGuidsDb(const QJsonObject &guids_db, PostOperationQueue &queue, FileList &out);

    Params params_;
    Korvane::Vector<Korvane::String> excluded_files_;
    ContentFileGuids::FileReader read_file_;
};

} // namespace build

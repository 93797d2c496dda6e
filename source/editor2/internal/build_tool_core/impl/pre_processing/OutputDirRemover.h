#pragma once

#include <build_tool_core/BuildFolderGuard.h>
#include <build_tool_core/PipelineStages.h>

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class QDir;

namespace build {

// Empties the build folder before anything is written into it, and creates it when it is
// missing, so that every build starts from an empty folder, which it then marks as a build's.
// Since this is the step that deletes, it asks the guard again and leaves a refused folder
// untouched, and it empties only a folder that holds nothing or the mark of a build.
class OutputDirRemover : public PreAction
{
    Q_DECLARE_TR_FUNCTIONS(OutputDirRemover)

public:
    // Deletes the folder with everything in it; true when nothing of it is left.
    using FolderRemoval = std::function<bool(QDir &folder)>;

    // `output_path`: the build folder, already extended by the project's subfolder.
    OutputDirRemover(QString output_path, BuildFolderGuard guard);

    int priority() const override;
    bool execute(core::ProgressListener *listener, PostOperationQueue &queue) override;

    // Lets tests stand in for a removal that the file system refuses.
    void setFolderRemoval(FolderRemoval removal);

private:
    // Why the folder must not be cleared, translated; nothing when it may.
    std::optional<QString> refusal() const;

    QString output_path_;
    BuildFolderGuard guard_;
    FolderRemoval remove_folder_;
};

} // namespace build

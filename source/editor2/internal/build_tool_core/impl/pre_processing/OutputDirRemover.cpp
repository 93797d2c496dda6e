#include "OutputDirRemover.h"

#include <build_tool_core/BuildFolderMark.h>
#include <build_tool_core/DiskPath.h>
#include <launcher_utils/BuildLog.h>

#include <editor_core/jobs/ProgressListener.h>

#include <korvane/KorvaneDir.h>

#include <QDir>

#include <utility>

namespace build {

OutputDirRemover::OutputDirRemover(QString output_path, BuildFolderGuard guard)
    : output_path_(std::move(output_path))
    , guard_(std::move(guard))
    , remove_folder_([](QDir &folder) {
        // The folder the path leads to is emptied and removed; the links inside it go as links,
        // and no permission is changed through one, so nothing they point at is touched.
        return Korvane::Dir::rmdir(resolveDiskPath(folder.path()).toUtf8().constData(), true);
    })
{
}

int OutputDirRemover::priority() const
{
    return 0;
}

void OutputDirRemover::setFolderRemoval(FolderRemoval removal)
{
    remove_folder_ = std::move(removal);
}

std::optional<QString> OutputDirRemover::refusal() const
{
    if (std::optional<QString> refused = guard_.check(output_path_))
        return refused;
    // Files that no build left are the user's: the front end asks before they go and marks the
    // folder when the user agrees; a build that nobody could ask for leaves them alone.
    if (inspectBuildFolder(output_path_) == BuildFolderContent::Foreign)
        return tr("it holds files that no build made, and nobody confirmed that they may be deleted.");
    return std::nullopt;
}

bool OutputDirRemover::execute(core::ProgressListener *listener, PostOperationQueue &)
{
    listener->setDescription(tr("Removing build output directory."));

    if (const std::optional<QString> refused = refusal()) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Refused to clear output directory (%1): %2")
                                         .arg(output_path_, *refused));
        return false;
    }

    QDir folder(output_path_);
    if (!remove_folder_(folder)) {
        // Hidden and system entries that survive do not stop the build; visible ones do.
        const QStringList left = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
        if (!left.isEmpty()) {
            logLine(Korvane::Log::Error, tr("[Build Tool] Can't clear output directory (%1).").arg(output_path_));
            return false;
        }
    }

    if (!QDir(output_path_).mkpath(QStringLiteral("."))) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Can't create output directory (%1).").arg(output_path_));
        return false;
    }
    // Marked before anything is written, so that the next build may clear even what a failed
    // or cancelled one left.
    if (!markBuildFolder(output_path_)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Can't mark output directory (%1).").arg(output_path_));
        return false;
    }
    return listener->setValue(1, 1);
}

} // namespace build

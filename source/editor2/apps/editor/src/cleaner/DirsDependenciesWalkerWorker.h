#pragma once

#include <editor_core/assets/FileInfo.h>
#include <editor_core/deps/DependenciesWalkerWorker.h>
#include <editor_core/deps/FileDependencies.h>
#include <editor_core/jobs/ProgressiveJob.h>

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QString>

#include <memory>

namespace cleaner {

// Whether the folder holds nothing that the engine's directory listing counts: a file, a link
// to a file, a folder (dot entries included; links to folders are not counted).
bool isEmptyFolder(const QString &path);

// The background work of an unused-assets run: the dependency walk of every asset, then the
// project folders inside the target directory that hold nothing at all. The walk's progress
// reaches the job one step short of complete; the folder pass is the last step.
class DirsDependenciesWalkerWorker : public tbb::ProgressiveWorker
{
public:
    struct Files
    {
        Korvane::Vector<deps::FileDependencies> files;
        // UTF-8 paths as the folder list gave them.
        Korvane::Vector<Korvane::String> empty_dirs;
    };

    // `dirs`: the project's folders as the asset manager listed them when the run started;
    // `target_dir`: absolute UTF-8 path of the folder to look into, empty for the whole project.
    DirsDependenciesWalkerWorker(std::unique_ptr<deps::DependenciesWalkerWorker> walker, Korvane::Vector<as::FileInfo> dirs,
                                 Korvane::String target_dir);

    // False, listing no folder and making no final report, when the walk fails or is cancelled.
    bool runWork(core::ProgressListener *listener) override;
    // The walked records and the empty folders, moved out.
    Files takeFiles();

private:
    void findEmptyDirs();

    Korvane::String target_dir_;
    Korvane::Vector<as::FileInfo> dirs_;
    std::unique_ptr<deps::DependenciesWalkerWorker> walker_;
    Korvane::Vector<Korvane::String> empty_dirs_;
};

} // namespace cleaner

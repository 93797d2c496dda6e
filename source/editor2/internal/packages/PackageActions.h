#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class Thumbnails;

namespace as {
class AssetManager;
class Presenter;
} // namespace as

namespace as_deps {
class DependenciesPresenter;
}

namespace core {
class ProgressListener;
}

namespace tbb {
class ProgressiveJob;
class JobInterface;
} // namespace tbb

namespace deps {
class DependenciesWalker;
}

namespace pkg {

class Package;
class PackagePresenter;

// How one package import ended, handed from its job to the import that waits for it.
struct ImportOutcome
{
    bool ok = false;
    bool canceled = false;
    // Asset files written.
    int imported = 0;
    // Editor plug-in files written, absolute: the editor loads them at its next start.
    Korvane::Vector<QString> plugin_paths;
};
// Takes the outcome over, so that handing it on needs no memory.
using ImportCompletion = std::function<void(ImportOutcome outcome)>;

// Opens the export window over the analysed project with the given assets and paths chosen
// (either may be empty). The presenter deletes itself when its window closes or after an
// export; callers do not keep it.
PackagePresenter *exportPackage(as::AssetManager *asset_manager, Thumbnails *thumbnails,
                                as_deps::DependenciesPresenter *dependencies_presenter, QWidget *parent,
                                const Korvane::Vector<Korvane::KGUID> &asset_guids,
                                const Korvane::Vector<QString> &paths);

// Asks for package files and copies the chosen ones into the asset browser's save folder; a
// cancelled choice does nothing.
void importPackages(QWidget *parent, as::Presenter *asset_presenter);
// Copies the files into the asset browser's save folder, where they become package assets,
// when its disk is ready and has room for all of them.
void importPackageFiles(QWidget *parent, as::Presenter *asset_presenter, const QStringList &paths);

// Opens the package asset's file in the import window. `close_action` closes the editor, for
// when the user asks to restart it after a plug-in arrived.
void openPackageAsset(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent,
                      const Korvane::KGUID &package_guid, std::function<void()> close_action);

// Loads the package file and shows its import window; a file that is no package, or a package
// with nothing in it, is reported instead. False when no window was shown.
bool openPackage(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent, const QString &file_path,
                 std::function<void()> close_action);

// The import window over the package, application-modal and deleted on close; the window's
// import request imports into the project. The package goes when the window and any import
// have ended.
void showImportPackageWindow(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent,
                             const QString &name, std::unique_ptr<Package> package, std::function<void()> close_action);

// Imports the chosen assets and plain files of the package in a job behind a progress dialog,
// with the file-system watcher off, registers what was written and reports the outcome.
void importPackageAssets(as::AssetManager *asset_manager, QWidget *parent, std::shared_ptr<Package> package,
                         const Korvane::Vector<int> &asset_indexes, const Korvane::Vector<int> &file_indexes,
                         const std::function<void()> &close_action);

// The import job, not yet queued: it checks conflicts against the project as it is now and,
// once done, registers what it wrote and calls `completion` on the GUI thread.
std::shared_ptr<tbb::ProgressiveJob> createImportJob(as::AssetManager *asset_manager, std::shared_ptr<Package> package,
                                                     ImportCompletion completion,
                                                     const Korvane::Vector<int> &asset_indexes,
                                                     const Korvane::Vector<int> &file_indexes);
// The end of an import job: the written folders and assets registered, then the completion,
// also when memory runs out registering them (logged: they come with the project's next opening).
void importJobDone(const std::shared_ptr<tbb::JobInterface> &job, const ImportCompletion &completion,
                   as::AssetManager *asset_manager);

// Writes the package at `package_path` from the preset's used assets and files, without a
// window, in the calling thread: the walker finds the project's dependency records (it goes
// before the call returns), and a used file or asset that is gone fails the export. Every
// reason is logged. True only when the package was written.
bool exportPackageFromPreset(std::unique_ptr<deps::DependenciesWalker> walker, const Korvane::String &preset_path,
                             const Korvane::String &package_path, core::ProgressListener *listener);

} // namespace pkg

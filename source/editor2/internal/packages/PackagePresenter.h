#pragma once

#include <packages/DepGraph.h>
#include <packages/UserSelection.h>

#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QWidget;
class ThumbnailProvider;
class Thumbnails;

namespace as {
class AssetManager;
}

namespace as_deps {
class DependenciesPresenter;
}

namespace core {
class ProgressDialog;
}

namespace tbb {
class ProgressiveJob;
}

namespace pkg {

class ExportPackageWindow;

// One package export: the user's selection with its dependency closure over the project's
// analysed dependencies, the export window over them, and the jobs behind it (the project's
// analysis, the export). It owns all of them and deletes itself when the window closes or after
// an export that was not cancelled; nobody keeps a pointer to it.
class PackagePresenter : public QObject
{
    Q_OBJECT

public:
    // Sets up the window, analyses the project, shows the window and selects what was passed.
    PackagePresenter(as::AssetManager *asset_manager, as_deps::DependenciesPresenter *dependencies_presenter,
                     Thumbnails *thumbnails, QWidget *parent, const Korvane::Vector<Korvane::KGUID> &asset_guids,
                     const Korvane::Vector<QString> &paths);
    ~PackagePresenter() override;

    ExportPackageWindow *window() const { return window_.get(); }
    // What the user chose, before dependencies are added.
    const UserSelection &selection() const { return selection_; }

private:
    void connectAssetManager();
    void createWindow();
    void assetChanged(const Korvane::KGUID &guid);
    void reanalyzeIfPending();
    // False when no progress dialog could be shown, so nothing ran.
    bool analyzeProject();
    void preselect(const Korvane::Vector<Korvane::KGUID> &asset_guids, const Korvane::Vector<QString> &paths);
    void selectAssets();
    void selectPaths();
    void createPackage(const QString &file_path, const Korvane::Vector<Korvane::KGUID> &asset_guids,
                       const Korvane::Vector<Korvane::String> &files, uint64_t package_size);
    // One line for an export that did not finish: cancelled in the Console, failed in a box
    // with the reason; each says whether a file the user chose to replace was kept.
    void tellUnfinished(tbb::ProgressiveJob &job, const QString &file_path, bool replaces);
    bool checkVolume(const QString &file_path, uint64_t package_size);
    // Runs an analysis that is pending or did not finish, then tells whether every asset has a
    // record to export it by (the user is told when not).
    bool ensureRecords(const QString &file_path, const Korvane::Vector<Korvane::KGUID> &asset_guids);
    void loadPreset(const QString &file_path);
    void savePreset(const QString &file_path);
    // Runs the job in a local event loop behind the dialog; the presenter stays alive meanwhile
    // even when its window closes.
    void runJob(core::ProgressDialog *dialog, const std::shared_ptr<tbb::ProgressiveJob> &job);
    void requestClose();

    as::AssetManager *asset_manager_;
    as_deps::DependenciesPresenter *dependencies_presenter_;
    Thumbnails *thumbnails_;
    QWidget *parent_;
    Korvane::Vector<deps::FileDependencies> files_;
    std::unique_ptr<ExportPackageWindow> window_;
    std::unique_ptr<ThumbnailProvider> thumbnail_provider_;
    UserSelection selection_;
    DepGraph dep_graph_;
    bool analysis_pending_ = true;
    // files_ come from a walk that finished; false before the first and after a cancelled one.
    bool files_complete_ = false;
    // Local event loops of jobs running in this presenter's frames.
    int running_jobs_ = 0;
    bool close_requested_ = false;
};

// Ties a job to its progress dialog: the dialog follows the job's progress, its cancel cancels
// the job, and it hides and deletes itself when the job is done.
void bindProgressDialog(core::ProgressDialog *dialog, tbb::ProgressiveJob *job);

} // namespace pkg

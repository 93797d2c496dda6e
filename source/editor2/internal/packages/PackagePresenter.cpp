/*
 * Drives the export-as-package window. It runs a dependency analysis of the whole project on the
 * job queue, keeps the selection of assets and files, and writes the package through
 * PackageExporterWorker. Both kinds of job go through runJob, which spins a local event loop while
 * a progress dialog follows the job. Closing the presenter waits until no such loop is running.
 * Asset-manager signals mark the analysis stale, and the analysis reruns on the manager's end
 * signal, or before an export when it is stale or incomplete. Presets replace the selection and
 * the window's state, or save that state.
 */
#include <packages/PackagePresenter.h>

#include <packages/EngineText.h>
#include <packages/PackageExporter.h>
#include <packages/preset/PresetData.h>
#include <packages/preset/PresetReader.h>
#include <packages/preset/PresetWriter.h>
#include <packages/ui/ExportPackageWindow.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/Filter.h>
#include <editor_core/deps/DependenciesWalkerWorker.h>
#include <editor_core/dialogs/Dialogs.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/dialogs/PathDialogs.h>
#include <editor_core/dialogs/ProgressDialog.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/fs/VolumeInfo.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/shell/Shell.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneLog.h>

#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>

#include <utility>

namespace pkg {

namespace {

// Joined to the project folder and passed, together with the data folder, as the last argument of
// the file dialog in selectPaths.
constexpr char PackagesMetaFolder[] = ".zpackages_meta";

// Writes one package file on a job-queue thread.
class PackageExporterWorker : public tbb::ProgressiveWorker
{
public:
    PackageExporterWorker(QString target_path, std::unique_ptr<PackageExporter> exporter)
        : target_path_(std::move(target_path))
        , exporter_(std::move(exporter))
    {
    }

    // Runs on a job-queue thread, and the exporter's return value is the job's success.
    // tellUnfinished later reads failureReason through takeWorker.
    bool runWork(core::ProgressListener *listener) override { return exporter_->exportPackage(target_path_, listener); }
    QString failureReason() const { return exporter_->failureReason(); }

private:
    QString target_path_;
    std::unique_ptr<PackageExporter> exporter_;
};

// The folder that holds the data folder, without its final "/".
QString projectFolder()
{
    // The directory path ends in '/', which chop removes. isInsideProject then appends its own
    // separator.
    QString folder = core::getDirectoryPath(fs::getDataPath());
    folder.chop(1);
    return folder;
}

// A path strictly below the project folder, compared by whole components once "." and ".."
// are folded, so neither a sibling folder that begins with the same name nor a path that
// climbs out of the project passes.
bool isInsideProject(const QString &path)
{
    const QString folder = projectFolder();
    // An empty folder is refused, because "/" would then accept every absolute path. With folder
    // "/p", "/p/a" passes, while "/p2/a", "/p" itself and "/p/../x" (cleaned to "/x") do not.
    if (!folder.isEmpty() && core::cleanPath(path).startsWith(folder + QLatin1Char('/')))
        return true;
    qWarning() << "Path outside of project" << path;
    return false;
}

// Hides the engine's core assets from the asset chooser.
std::shared_ptr<as::Filter> exclude_core_filter()
{
    class Filter : public as::Filter
    {
    public:
        // True for any path not under data/core/; isAcceptable gives the same answer.
        bool isFiltered(const QString &path) const override
        {
            const QString core_folder = core::appendPath(fs::getDataPath(), QStringLiteral("core/"));
            return !core::normalizeDirPath(path).startsWith(core_folder);
        }
        bool isAcceptable(const QString &path) const override { return isFiltered(path); }
    };
    return std::make_shared<Filter>();
}

QString analysisText()
{
    return PackagePresenter::tr("Analyzing assets in your project. Please wait.\n"
                                "This process may take some time depending on the project's size.");
}

} // namespace

// Ties a dialog to a job. When the job is done, the dialog is hidden and later deleted. A cancel
// from the dialog reaches the job directly on the emitting thread. Progress arrives queued and is
// shown as a percentage: total 200 and value 50 give 25, and a zero total shows 0. The qint64
// product keeps value * 100 from overflowing int.
void bindProgressDialog(core::ProgressDialog *dialog, tbb::ProgressiveJob *job)
{
    QObject::connect(job, &tbb::QJob::done, dialog, &QWidget::hide);
    QObject::connect(job, &tbb::QJob::done, dialog, &QObject::deleteLater);
    QObject::connect(
        dialog, &core::ProgressDialog::cancelled, job, [job] { job->cancel(); }, Qt::DirectConnection);
    QObject::connect(
        job, &tbb::ProgressiveJob::progressValue, dialog,
        [dialog](int total, int value) { dialog->setProgress(total > 0 ? int(qint64(value) * 100 / total) : 0); },
        Qt::QueuedConnection);
}

// The signals are connected before the first analysis, so asset changes during its event loop mark
// it stale again. The window must exist before preselect fills the selection it shows.
PackagePresenter::PackagePresenter(as::AssetManager *asset_manager,
                                   as_deps::DependenciesPresenter *dependencies_presenter, Thumbnails *thumbnails,
                                   QWidget *parent, const Korvane::Vector<Korvane::KGUID> &asset_guids,
                                   const Korvane::Vector<QString> &paths)
    : asset_manager_(asset_manager)
    , dependencies_presenter_(dependencies_presenter)
    , thumbnails_(thumbnails)
    , parent_(parent)
    , dep_graph_(&selection_, asset_manager)
{
    connectAssetManager();
    createWindow();
    reanalyzeIfPending();
    window_->show();
    preselect(asset_guids, paths);
}

PackagePresenter::~PackagePresenter()
{
    // The window reads the graph and the provider until it goes.
    window_.reset();
}

void PackagePresenter::connectAssetManager()
{
    // Adding, removing or moving an asset only marks the analysis stale. The rerun waits for the
    // end signal (reanalyzeIfPending), so many changes before it cost one analysis.
    const auto setPending = [this] { analysis_pending_ = true; };
    connect(asset_manager_, &as::AssetManager::added, this, setPending);
    connect(asset_manager_, &as::AssetManager::removed, this, setPending);
    connect(asset_manager_, &as::AssetManager::moved, this, setPending);
    connect(asset_manager_, &as::AssetManager::changed, this, &PackagePresenter::assetChanged);
    connect(asset_manager_, &as::AssetManager::end, this, &PackagePresenter::reanalyzeIfPending);
}

void PackagePresenter::createWindow()
{
    thumbnail_provider_ = std::make_unique<ThumbnailProvider>();
    if (thumbnails_)
        thumbnail_provider_->init(thumbnails_);
    window_ = std::make_unique<ExportPackageWindow>(asset_manager_, &dep_graph_, thumbnail_provider_.get(), parent_);
    connect(window_.get(), &ExportPackageWindow::onSelectAssets, this, &PackagePresenter::selectAssets);
    connect(window_.get(), &ExportPackageWindow::onSelectPaths, this, &PackagePresenter::selectPaths);
    connect(window_.get(), &ExportPackageWindow::onCreatePackage, this, &PackagePresenter::createPackage);
    connect(window_.get(), &ExportPackageWindow::onLoadPreset, this, &PackagePresenter::loadPreset);
    connect(window_.get(), &ExportPackageWindow::onSavePreset, this, &PackagePresenter::savePreset);
    connect(window_.get(), &ExportPackageWindow::onClose, this, &PackagePresenter::requestClose);
    core::moveToScreenCenter(parent_, window_.get());
}

void PackagePresenter::assetChanged(const Korvane::KGUID &guid)
{
    // A changed asset under data/configs/ leaves the analysis as it is; a change anywhere else
    // marks it stale.
    const QString configs = core::appendPath(fs::getDataPath(), QStringLiteral("configs/"));
    if (!asset_manager_->filePath(guid).startsWith(configs))
        analysis_pending_ = true;
}

void PackagePresenter::reanalyzeIfPending()
{
    if (!analysis_pending_)
        return;
    // If no progress dialog can be shown, analyzeProject returns before clearing the flag, so the
    // next end signal tries again.
    analyzeProject();
    // The graph is handed the files even after a failed analysis. In that case files_ keeps its
    // earlier records and files_complete_ is false.
    dep_graph_.setFiles(&files_);
}

bool PackagePresenter::analyzeProject()
{
    core::ProgressDialog *dialog =
        core::ProgressDialog::showSingleDialog(tr("Export As Package"), analysisText(), parent_);
    if (!dialog)
        return false;
    const auto close = core::closeAtScopeEnd(dialog);
    auto job =
        std::make_shared<tbb::ProgressiveJob>(dependencies_presenter_->createWorkerToSearchDependenciesForAllAssets());
    // Changes from here on call for the next analysis.
    analysis_pending_ = false;
    runJob(dialog, job);
    if (!job->isSuccess()) {
        files_complete_ = false;
        return true;
    }
    // The static_cast takes the job's worker to be the DependenciesWalkerWorker that
    // createWorkerToSearchDependenciesForAllAssets built.
    std::unique_ptr<tbb::ProgressiveWorker> worker = job->takeWorker();
    files_ = static_cast<deps::DependenciesWalkerWorker *>(worker.get())->takeFiles();
    files_complete_ = true;
    return true;
}

void PackagePresenter::runJob(core::ProgressDialog *dialog, const std::shared_ptr<tbb::ProgressiveJob> &job)
{
    // The dialog bindings and the loop's exit are connected before the job is queued, so a job
    // that ends at once still ends the loop.
    bindProgressDialog(dialog, job.get());
    QEventLoop loop;
    connect(job.get(), &tbb::QJob::done, &loop, [&loop] { loop.exit(0); });
    // Counted once it runs, so that a job memory could not queue holds no close back.
    tbb::Queue::instance()->enqueue(job);
    // running_jobs_ counts the local loops in progress. A close requested while any loop runs is
    // carried out by the last loop to return.
    ++running_jobs_;
    loop.exec();
    --running_jobs_;
    if (close_requested_ && running_jobs_ == 0)
        deleteLater();
}

void PackagePresenter::requestClose()
{
    // Deleting the presenter inside a job's local loop would free it under its own frame: the
    // loop's end deletes it instead.
    close_requested_ = true;
    if (running_jobs_ == 0)
        deleteLater();
}

void PackagePresenter::preselect(const Korvane::Vector<Korvane::KGUID> &asset_guids,
                                 const Korvane::Vector<QString> &paths)
{
    const QString data = fs::getDataPath();
    const QString core_folder = core::cleanPath(core::appendPath(data, QStringLiteral("core")));
    const QString configs_folder = core::cleanPath(core::appendPath(data, QStringLiteral("configs")));
    const QString excluded_file = core::appendPath(data, QStringLiteral("csharp_components.prop"));

    Korvane::Hash<Korvane::KGUID> guids;
    // Extra room is reserved only when folders were given, since each folder can add many assets.
    guids.reserve(size_t(asset_guids.size()) + (paths.empty() ? 0 : 512));
    // Folders by their cleaned path: one passed with a final "/" is the same folder as listed.
    Korvane::Hash<QString> visited;
    visited.reserve(size_t(paths.size()));
    const auto passes = [this, &excluded_file](const Korvane::KGUID &guid) {
        return asset_manager_->filePath(guid) != excluded_file && !asset_manager_->isCore(guid);
    };
    for (const Korvane::KGUID &guid : asset_guids) {
        if (passes(guid))
            guids.insert(guid);
    }
    for (const QString &path : paths) {
        const QString folder = core::cleanPath(path);
        // A path the asset manager does not know as a folder is not visited, so it falls through
        // to the plain-file list below. A folder seen already, even written with a final "/", is
        // skipped.
        if (visited.contains(folder) || asset_manager_->dirInfo(path).isNull())
            continue;
        visited.insert(folder);
        for (const Korvane::KGUID &guid : asset_manager_->assetGUIDsForDirectory(path)) {
            if (passes(guid))
                guids.insert(guid);
        }
        for (const QString &sub_folder : asset_manager_->getDirPathsRecursive(path)) {
            const QString key = core::cleanPath(sub_folder);
            // Subfolders inside the cleaned core or configs folder are dropped, for example
            // data/core/x or data/configs/a/b.
            const bool skipped = core::isNestedPath(core_folder, key) || core::isNestedPath(configs_folder, key);
            if (skipped || visited.contains(key))
                continue;
            visited.insert(key);
            for (const Korvane::KGUID &guid : asset_manager_->assetGUIDsForDirectory(sub_folder))
                guids.insert(guid);
        }
    }

    Korvane::Vector<Korvane::String> files;
    // Each chosen path that did not resolve to a folder becomes a plain file if it lies inside the
    // project. A path outside the project is logged and dropped.
    for (const QString &path : paths) {
        if (!visited.contains(core::cleanPath(path)) && isInsideProject(path))
            files.append(utf8(path));
    }
    selection_.add(guids.keys(), std::move(files));
}

void PackagePresenter::selectAssets()
{
    // Chosen paths go through preselect as folders or as files, and the core filter hides
    // data/core from the chooser.
    Dialogs::browsePaths(
        [this](const QStringList &chosen) {
            Korvane::Vector<QString> paths;
            paths.reserve(size_t(chosen.size()));
            for (const QString &path : chosen)
                paths.append(path);
            preselect({}, paths);
        },
        exclude_core_filter(), tr("Select Assets"), Korvane::KGUID(), Dialogs::Modal);
}

void PackagePresenter::selectPaths()
{
    const QString project = core::getDirectoryPath(fs::getDataPath());
    // Only paths inside the project reach the selection; the others are logged by isInsideProject
    // and dropped.
    core::PathDialogs::openPaths(
        [this](const QStringList &chosen) {
            Korvane::Vector<Korvane::String> paths;
            for (const QString &path : chosen) {
                if (isInsideProject(path))
                    paths.append(utf8(path));
            }
            selection_.addPaths(std::move(paths));
        },
        tr("Select Files"), project, QString(),
        {fs::getDataPath(), project + QString::fromLatin1(PackagesMetaFolder)});
}

void PackagePresenter::createPackage(const QString &file_path, const Korvane::Vector<Korvane::KGUID> &asset_guids,
                                     const Korvane::Vector<Korvane::String> &files, uint64_t package_size)
{
    // Disk space and analysis records are checked before any progress dialog appears. Either
    // check, when it fails, warns the user and stops the export.
    if (!checkVolume(file_path, package_size) || !ensureRecords(file_path, asset_guids))
        return;
    core::ProgressDialog *dialog = core::ProgressDialog::showSingleDialog(
        tr("Export As Package"),
        tr("Exporting assets from your project. Please wait.\n"
           "This process may take some time depending on the project's size."),
        parent_);
    if (!dialog)
        return;
    const auto close = core::closeAtScopeEnd(dialog);

    // The user confirmed replacing it; an export that does not finish keeps it.
    const bool replaces = QFileInfo::exists(file_path);
    // The exporter gets the chosen GUIDs and files along with the analysis records that
    // ensureRecords has just checked against them.
    auto exporter = std::make_unique<PackageExporter>(asset_guids, files, files_, fs::getProjectPath(), 0);
    auto job = std::make_shared<tbb::ProgressiveJob>(
        std::make_unique<PackageExporterWorker>(file_path, std::move(exporter)));
    runJob(dialog, job);
    // A cancel that came too late to stop the job leaves the written package: success wins.
    if (job->isSuccess()) {
        fs::showInGraphicalShell(file_path);
        // After a successful export the presenter closes itself. The deletion waits until no job
        // loop is running.
        requestClose();
    } else {
        tellUnfinished(*job, file_path, replaces);
    }
}

void PackagePresenter::tellUnfinished(tbb::ProgressiveJob &job, const QString &file_path, bool replaces)
{
    // A cancelled export is only logged. A failed one shows a warning with the exporter's reason,
    // or points to the Console when the reason is empty.
    if (job.isCanceled()) {
        const QString text = replaces ? tr("The export of the package \"%1\" was cancelled; the older file was kept.")
                                      : tr("The export of the package \"%1\" was cancelled.");
        Korvane::Log::message("%s\n", qUtf8Printable(text.arg(file_path)));
        return;
    }
    const std::unique_ptr<tbb::ProgressiveWorker> worker = job.takeWorker();
    QString reason = static_cast<const PackageExporterWorker *>(worker.get())->failureReason();
    if (reason.isEmpty())
        reason = tr("see the Console for details");
    const QString text = replaces ? tr("The package \"%1\" could not be written: %2. The older file was kept.")
                                  : tr("The package \"%1\" could not be written: %2.");
    core::MessageBox::warning(window_.get(), tr("Export Package"), text.arg(file_path, reason));
}

bool PackagePresenter::checkVolume(const QString &file_path, uint64_t package_size)
{
    const core::VolumeInfo volume = core::volumeInfo(core::getDirectoryPath(file_path));
    // The target's disk must be valid, ready and writable before its free space is considered.
    if (!volume.valid || !volume.ready || volume.read_only) {
        core::MessageBox::warning(
            window_.get(), tr("Export Package"),
            tr("The package \"%1\" cannot be exported because the disk \"%2\" is not ready for operation.")
                .arg(file_path, volume.root_path));
        return false;
    }
    // A negative bytes_available means the free space is unknown and skips the size test. With 10
    // GB free, a 12 GB package is refused.
    if (volume.bytes_available >= 0 && package_size > uint64_t(volume.bytes_available)) {
        core::MessageBox::warning(
            window_.get(), tr("Export Package"),
            tr("The package \"%1\" could not be exported, there is not enough disk space.").arg(file_path));
        return false;
    }
    return true;
}

bool PackagePresenter::ensureRecords(const QString &file_path, const Korvane::Vector<Korvane::KGUID> &asset_guids)
{
    // Reanalyses when changes came in or the last analysis failed, so the records reflect the last
    // change the manager reported.
    if (analysis_pending_ || !files_complete_) {
        analyzeProject();
        dep_graph_.setFiles(&files_);
    }
    Korvane::Hash<Korvane::KGUID> analysed;
    analysed.reserve(size_t(files_.size()));
    for (const deps::FileDependencies &record : files_) {
        // Only records of kind File with a valid asset id count as analysed. A chosen GUID without
        // one counts as missing, so 3 chosen assets with 1 unrecorded give missing 1 and a refused
        // export.
        if (record.getAssetId().isValid() && record.getKind() == deps::FileDependencies::File)
            analysed.insert(record.getAssetId());
    }
    int missing = 0;
    for (const Korvane::KGUID &guid : asset_guids) {
        if (!analysed.contains(guid))
            ++missing;
    }
    if (missing == 0)
        return true;
    core::MessageBox::warning(window_.get(), tr("Export Package"),
                              tr("The package \"%1\" cannot be exported: the project's analysis did not finish, so "
                                 "%2 of the checked assets are unknown to it. Let the analysis finish and try again.")
                                  .arg(file_path)
                                  .arg(missing));
    return false;
}

void PackagePresenter::loadPreset(const QString &file_path)
{
    preset::Reader reader(utf8(fs::getProjectPath()));
    preset::Data data;
    if (!reader.read(utf8(file_path), data)) {
        Korvane::Log::error("Package preset: %s\n", reader.error.message.get());
        return;
    }
    Korvane::Vector<Korvane::KGUID> guids;
    for (const preset::Data::AssetInfo &asset : data.assets) {
        // Dependency entries are not selected directly; only the preset's own assets and its files
        // replace the selection.
        if (!asset.is_dependency)
            guids.append(asset.guid);
    }
    Korvane::Vector<Korvane::String> paths;
    for (const preset::Data::FileInfo &file : data.files)
        paths.append(file.path);
    selection_.clear();
    selection_.add(std::move(guids), std::move(paths));
    // The window applies the preset after the selection has been replaced.
    window_->applyPreset(data);
}

void PackagePresenter::savePreset(const QString &file_path)
{
    // The preset is built from the window's current state, not from selection_.
    const preset::Data data = window_->presetData();
    preset::Writer writer(utf8(fs::getProjectPath()));
    const QByteArray path = file_path.toUtf8();
    if (writer.write(Korvane::String(path.constData()), data))
        Korvane::Log::message("The preset has been saved in %s\n", path.constData());
    else
        Korvane::Log::error("Package preset: %s\n", writer.error.message.get());
}

} // namespace pkg

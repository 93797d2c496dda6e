/*
 * The editor's package actions: exporting through a presenter or from a preset file, opening a
 * package so the user can choose what to import, and running that import on the job queue. An
 * export from a preset reads the preset and checks its used assets and files. It then runs the
 * dependencies walker with progress and lets PackageExporter collect the assets and write the
 * package. An import loads a Package, shows ImportPackageWindow, and on its importAssets signal
 * hands the shared package to importPackageAssets. That function pauses the file-system watcher,
 * queues a job built by createImportJob and waits in a local event loop until importJobDone
 * delivers the outcome that decides the report.
 */
#include <packages/PackageActions.h>

#include <packages/EngineText.h>
#include <packages/Package.h>
#include <packages/PackageExporter.h>
#include <packages/PackageImporter.h>
#include <packages/PackagePresenter.h>
#include <packages/preset/PresetData.h>
#include <packages/preset/PresetReader.h>
#include <packages/ui/ImportPackageWindow.h>

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetStorageState.h>

#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/dialogs/ExecModal.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/dialogs/PathDialogs.h>
#include <editor_core/dialogs/ProgressDialog.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/fs/VolumeInfo.h>
#include <editor_core/jobs/ProgressListener.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneLog.h>

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>

#include <new>
#include <utility>

namespace pkg {

namespace {

// The log of an export from a preset: errors, translated with the presenter's texts.
void presetError(const QString &text)
{
    // The text goes to Qt's message handler at critical level; no window is shown for any preset
    // error.
    QMessageLogger().critical() << text;
}

QString qtText(const Korvane::String &text)
{
    // The length is passed explicitly, so exactly size() bytes are read as UTF-8, with no reliance
    // on a terminator.
    return QString::fromUtf8(text.get(), int(text.size()));
}

} // namespace

PackagePresenter *exportPackage(as::AssetManager *asset_manager, Thumbnails *thumbnails,
                                as_deps::DependenciesPresenter *dependencies_presenter, QWidget *parent,
                                const Korvane::Vector<Korvane::KGUID> &asset_guids,
                                const Korvane::Vector<QString> &paths)
{
    // Only constructs the presenter; note its argument order puts the dependencies presenter
    // before the thumbnails, unlike this function's.
    return new PackagePresenter(asset_manager, dependencies_presenter, thumbnails, parent, asset_guids, paths);
}

bool exportPackageFromPreset(std::unique_ptr<deps::DependenciesWalker> walker, const Korvane::String &preset_path,
                             const Korvane::String &package_path, core::ProgressListener *listener)
{
    // Moved into a local so the walker is destroyed on every return path, including those before
    // it ever runs.
    const std::unique_ptr<deps::DependenciesWalker> owned_walker = std::move(walker);
    // Refused before anything is read, since the package would be written over the very preset
    // file being read; the comparison ignores case.
    if (core::areEqualPaths(qtText(preset_path), qtText(package_path), Qt::CaseInsensitive)) {
        presetError(QCoreApplication::translate("pkg::PackagePresenter",
                                                "Package preset: preset path and package path is equal."));
        return false;
    }
    preset::Reader reader(utf8(fs::getProjectPath()));
    preset::Data data;
    if (!reader.read(preset_path, data)) {
        presetError(QCoreApplication::translate("pkg::PackagePresenter", "Package preset: %1")
                        .arg(qtText(reader.error.message)));
        return false;
    }

    Korvane::Vector<Korvane::KGUID> guids;
    Korvane::Vector<int> used_assets;
    // Only assets marked used become export GUIDs; used_assets keeps their positions in
    // data.assets so each missing one can later be reported with its path and kind. For example,
    // assets [unused, used, used] give used_assets {1, 2}.
    for (int i = 0; i < int(data.assets.size()); ++i) {
        if (!data.assets[i].used)
            continue;
        guids.append(data.assets[i].guid);
        used_assets.append(i);
    }
    bool failed = false;
    Korvane::Vector<Korvane::String> files;
    // A used file that does not exist is logged and marks the export failed, but scanning goes on
    // and the file still counts in `files`, so every missing file is reported in one pass.
    for (const preset::Data::FileInfo &file : data.files) {
        if (!file.used)
            continue;
        if (!Korvane::Dir::isFile(file.path.get())) {
            presetError(QCoreApplication::translate("pkg::PackagePresenter", "Package preset: can't find file \"%1\"")
                            .arg(qtText(file.path)));
            failed = true;
        }
        files.append(file.path);
    }
    // Checked before the walker runs, so an empty preset fails without a dependencies pass;
    // missing files alone do not trigger it.
    if (guids.empty() && files.empty()) {
        presetError(QCoreApplication::translate("pkg::PackagePresenter",
                                                "Package preset: there are no used assets or files in the \"%1\" "
                                                "preset.")
                        .arg(qtText(preset_path)));
        return false;
    }

    // One closing message serves both the walker's own failure and the failures found after it,
    // following the specific lines.
    const QString walker_failed =
        QCoreApplication::translate("pkg::PackagePresenter", "Package preset: dependencies walker failed.");
    listener->setDescription(QCoreApplication::translate("pkg::PackagePresenter", "Dependencies finding"));
    // Progress of the walk reaches the listener through setValue, whose return value goes back to
    // the walker; an empty record list is taken as the walker failing.
    Korvane::Vector<deps::FileDependencies> records =
        owned_walker->runAllAssets([listener](int max, int value) { return listener->setValue(max, value); });
    if (records.empty()) {
        presetError(walker_failed);
        return false;
    }

    // The records are moved into the exporter; strict mode is asked for, and collect_assets yields
    // the found assets keyed by GUID.
    PackageExporter exporter(guids, files, std::move(records), fs::getProjectPath(), PackageExporter::StrictErrorMode);
    const Korvane::HashMap<Korvane::KGUID, const deps::FileDependencies *> assets = exporter.collect_assets();
    // Each used preset asset absent from the collected set is logged with its GUID and preset
    // path, with separate wording for dependencies; all are reported before the export is refused.
    for (int position : used_assets) {
        const preset::Data::AssetInfo &asset = data.assets[position];
        if (assets.contains(asset.guid))
            continue;
        failed = true;
        const QString guid = QString::fromLatin1(asset.guid.makeString().get());
        presetError((asset.is_dependency
                         ? QCoreApplication::translate("pkg::PackagePresenter",
                                                       "Package preset: can't find asset dependency \"%1\" for path "
                                                       "\"%2\"")
                         : QCoreApplication::translate("pkg::PackagePresenter",
                                                       "Package preset: can't find asset \"%1\" for path \"%2\""))
                        .arg(guid, qtText(asset.path)));
    }
    // Missing files found in the earlier loop also end the export here, after the walker has
    // already run.
    if (failed) {
        presetError(walker_failed);
        return false;
    }
    // The same listener carries the second phase under a new description.
    listener->setDescription(QCoreApplication::translate("pkg::PackagePresenter", "Package creating"));
    return exporter.exportPackage(qtText(package_path), listener);
}

void importPackages(QWidget *parent, as::Presenter *asset_presenter)
{
    // The chosen list goes straight to importPackageFiles; the dialog offers only ".zpackage"
    // files.
    core::PathDialogs::openFiles(
        [parent, asset_presenter](const QStringList &files) { importPackageFiles(parent, asset_presenter, files); },
        PackagePresenter::tr("Select Packages To Import"), QString(), PackagePresenter::tr("Assets (*.zpackage)"));
}

void importPackageFiles(QWidget *parent, as::Presenter *asset_presenter, const QStringList &paths)
{
    // An empty selection does nothing: no disk check and no message.
    if (paths.isEmpty())
        return;
    // The summed package sizes serve as the space needed. For example, packages of 30 MB and 70 MB
    // require 100 MB free on the target volume.
    quint64 needed = 0;
    for (const QString &path : paths)
        needed += quint64(QFileInfo(path).size());
    const QString target = asset_presenter->getCurrentSavePath();
    const core::VolumeInfo volume = core::volumeInfo(target);
    const QString title = PackagePresenter::tr("Select Packages To Import");
    // An invalid, unready or read-only volume stops the import before any copying, naming the
    // volume's root in the warning.
    if (!volume.valid || !volume.ready || volume.read_only) {
        core::MessageBox::warning(
            parent, title,
            PackagePresenter::tr("The packages cannot be copied because the disk \"%1\" is not ready for operation.")
                .arg(volume.root_path));
        return;
    }
    // A negative bytes_available skips the space check. For example, 50 MB available against 100
    // MB needed is refused.
    if (volume.bytes_available >= 0 && needed > quint64(volume.bytes_available)) {
        core::MessageBox::warning(parent, title,
                                  PackagePresenter::tr("Not enough disk space. Available space: %1.")
                                      .arg(QString::fromUtf8(Korvane::String::memory(volume.bytes_available).get())));
        return;
    }
    // The packages are handed over as external files to copy into the current save folder; this
    // function does not open them.
    Korvane::Vector<QString> files;
    files.reserve(size_t(paths.size()));
    for (const QString &path : paths)
        files.append(path);
    asset_presenter->importExternalFilesAsync(files, target);
}

void openPackageAsset(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent,
                      const Korvane::KGUID &package_guid, std::function<void()> close_action)
{
    // The GUID is turned into a real path, and the package is then handled like any other package
    // file.
    openPackage(asset_manager, thumbnails, parent, fs::realPath(package_guid), std::move(close_action));
}

bool openPackage(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent, const QString &file_path,
                 std::function<void()> close_action)
{
    // Heap-allocated so that ownership can pass to the import window when loading succeeds.
    auto package = std::make_unique<Package>();
    if (!package->load(file_path)) {
        // The path is escaped: a file name is shown as it is, never taken for markup.
        const QString text = PackagePresenter::tr(
            "<p>Cannot open %1 file as package.</p><p>Possible causes:<br>-The package version is not supported by "
            "the current SDK version.<br>-The package is corrupted.<br>-The file is not a package.</p>");
        QMessageBox box(QMessageBox::Critical,
                        PackagePresenter::tr("Import Package (%1)").arg(core::getBasename(file_path)),
                        text.arg(file_path.toHtmlEscaped()), QMessageBox::Ok, parent);
        box.setTextFormat(Qt::RichText);
        box.setWindowIcon(QIcon(QStringLiteral(":/images/assets/package.png")));
        core::execModal(&box);
        // Besides the dialog, the failure also leaves a line in the log.
        QMessageLogger().warning()
            << QStringLiteral("[Package Import] Cannot open %1 file as a package.").arg(file_path);
        return false;
    }
    // A package that loads but holds nothing is refused with only a log line, no dialog.
    if (package->getNumAssets() + package->getNumFiles() <= 0) {
        QMessageLogger().warning()
            << QStringLiteral("[Package Import] There are no assets and files in the %1 package.").arg(file_path);
        return false;
    }
    // The window is shown without blocking, so true means the window opened, not that anything was
    // imported.
    showImportPackageWindow(asset_manager, thumbnails, parent, core::getBasename(file_path), std::move(package),
                            std::move(close_action));
    return true;
}

void showImportPackageWindow(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent,
                             const QString &name, std::unique_ptr<Package> package, std::function<void()> close_action)
{
    // The window keeps a raw pointer; it stays valid because the object is only handed from
    // unique_ptr to shared_ptr, never moved.
    auto *window = new ImportPackageWindow(asset_manager, thumbnails, package.get(), name, parent);
    // The connection's slot object holds the package: it goes with the window, or after the
    // import that the window started.
    const std::shared_ptr<Package> shared(std::move(package));
    // The window is the connection's context, so the connection and its captured package go when
    // the window is destroyed.
    QObject::connect(window, &ImportPackageWindow::importAssets, window,
                     [shared, window, asset_manager, parent, close_action](const Korvane::Vector<int> &assets,
                                                                           const Korvane::Vector<int> &files) {
                         // The window closes before the import starts; importPackageAssets takes
                         // its own copy of `shared`, so the package lives through the import
                         // either way.
                         window->close();
                         importPackageAssets(asset_manager, parent, shared, assets, files, close_action);
                     });
    // Application-modal: the rest of the editor takes no input while the choice is made, and the
    // window deletes itself when closed.
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose);
    core::moveToScreenCenter(parent, window);
    window->show();
}

namespace {

// Keeps the file-system watcher off while it lives: the import's own writes are registered
// when it ends, not picked up half-way.
class WatcherPause
{
public:
    explicit WatcherPause(as::AssetManager *asset_manager)
        : asset_manager_(asset_manager)
    {
        asset_manager_->deactivateFileSystemWatcher();
    }
    // Reactivation happens on every exit from importPackageAssets after construction, including
    // the early returns.
    ~WatcherPause() { asset_manager_->activateFileSystemWatcher(); }
    WatcherPause(const WatcherPause &) = delete;
    WatcherPause &operator=(const WatcherPause &) = delete;

private:
    as::AssetManager *asset_manager_;
};

// The chosen count is compared before anything else. For example, 5 chosen and 3 imported give the
// partial text, and 0 imported gives the no-import text; 0 chosen with 0 imported gives the
// all-imported text.
QString reportText(const ImportOutcome &outcome, int chosen_assets)
{
    QString text;
    if (outcome.imported == chosen_assets)
        text = PackagePresenter::tr("<p>All the selected assets from the package were successfully imported.</p>");
    else if (outcome.imported > 0)
        text = PackagePresenter::tr("Assets from the package were imported. Some of the assets were skipped due to "
                                    "errors (see the Console for details).");
    else
        text = PackagePresenter::tr(
            "<p>No assets were imported from the package due to errors (see the Console for details).</p>");
    // Only the file names of the plugins are listed, HTML-escaped because the report carries
    // markup.
    if (outcome.plugin_paths.empty())
        return text;
    QStringList names;
    for (const QString &path : outcome.plugin_paths)
        names.append(QFileInfo(path).fileName().toHtmlEscaped());
    return text
        + PackagePresenter::tr("<p>Your package seems to contain a plugin for KorvaneEditor, to ensure its proper "
                               "operation the Editor should be restarted.</p>")
        + PackagePresenter::tr("<p>Plugins that the Editor loads at its next start:<br>%1</p>")
              .arg(names.join(QStringLiteral("<br>")));
}

// Writes the chosen content of a package into the project on a job-queue thread.
class PackageImporterWorker : public tbb::ProgressiveWorker
{
public:
    // The worker's own shared_ptr keeps the package alive for as long as the job holds the worker.
    PackageImporterWorker(std::unique_ptr<PackageImporter> importer, std::shared_ptr<Package> package,
                          Korvane::Vector<int> asset_indexes, Korvane::Vector<int> file_indexes)
        : importer_(std::move(importer))
        , package_(std::move(package))
        , asset_indexes_(std::move(asset_indexes))
        , file_indexes_(std::move(file_indexes))
    {
    }

    // The importer fills result_, which is read only after the job reports success.
    bool runWork(core::ProgressListener *listener) override
    {
        return importer_->import(package_.get(), asset_indexes_, file_indexes_, listener, &result_);
    }

    // Moved out.
    PackageImporter::Result takeResult() { return std::move(result_); }

private:
    std::unique_ptr<PackageImporter> importer_;
    std::shared_ptr<Package> package_;
    Korvane::Vector<int> asset_indexes_;
    Korvane::Vector<int> file_indexes_;
    PackageImporter::Result result_;
};

// Registers the folders and assets that an import wrote. Memory that runs out doing so is told
// on the stack: the files are written all the same, and the index of the project's next opening
// takes in what was not registered.
void registerImported(as::AssetManager &asset_manager, const PackageImporter::Result &result)
{
    // Only std::bad_alloc is caught; the files on disk stay as the import wrote them.
    try {
        for (const QString &dir : result.dir_paths) {
            // A folder that cannot be registered is reported and the rest go on.
            [&asset_manager, &dir] { SOFT_ASSERT(asset_manager.createDirsRecursively(dir)); }();
        }
        // The asset paths are collected into one list and registered in a single addNew call.
        QStringList written;
        for (const QString &path : result.asset_paths)
            written.append(path);
        asset_manager.addNew(written);
    } catch (const std::bad_alloc &) {
        Korvane::Log::error("Package import: out of memory registering the imported files; they are written "
                            "and come with the project's next opening\n");
    }
}

} // namespace

void importPackageAssets(as::AssetManager *asset_manager, QWidget *parent, std::shared_ptr<Package> package,
                         const Korvane::Vector<int> &asset_indexes, const Korvane::Vector<int> &file_indexes,
                         const std::function<void()> &close_action)
{
    // A null dialog ends the import before any job is created, so nothing is written.
    core::ProgressDialog *dialog = core::ProgressDialog::showSingleDialog(
        PackagePresenter::tr("Importing Package"),
        PackagePresenter::tr("Copying assets to your project. Please wait.\n"
                             "This process may take some time depending on the package size."),
        parent);
    if (!dialog)
        return;
    // The guard closes the dialog if anything up to the enqueue leaves this scope; once the job is
    // queued it is dismissed, and the dialog stays bound to the job's progress.
    auto close = core::closeAtScopeEnd(dialog);
    // The watcher stays paused from before the job exists until this function returns, so
    // registration in importJobDone happens while it is off.
    const WatcherPause watcher_pause(asset_manager);
    QEventLoop loop;
    ImportOutcome outcome;
    // The completion captures `loop` and `outcome` by reference; both live on this stack until
    // loop.exec returns, which the completion brings about.
    std::shared_ptr<tbb::ProgressiveJob> job = createImportJob(
        asset_manager, std::move(package),
        [&loop, &outcome](ImportOutcome done) {
            outcome = std::move(done);
            loop.exit(0);
        },
        asset_indexes, file_indexes);
    bindProgressDialog(dialog, job.get());
    tbb::Queue::instance()->enqueue(job);
    close.dismiss();
    // Waits here while still processing events, so the progress dialog keeps updating.
    loop.exec();
    // This function's hold on the job is released before any report is shown.
    job.reset();

    const QString title = PackagePresenter::tr("Package Import");
    // A canceled import gets no message; any other failure gets one warning.
    if (!outcome.ok) {
        if (!outcome.canceled)
            core::MessageBox::warning(parent, title,
                                      PackagePresenter::tr("The package could not be imported; the project was left "
                                                           "as it was (see the Console for details)."));
        return;
    }
    // Only assets count toward the chosen total; plain files do not.
    const QString text = reportText(outcome, int(asset_indexes.size()));
    if (outcome.plugin_paths.empty()) {
        core::MessageBox::information(parent, title, text);
        return;
    }
    // Only an answer above 0, taken as "Close Editor Now", runs close_action, and only when one
    // was given.
    const int answer =
        core::MessageBox::information(parent, title, text, PackagePresenter::tr("I Will Close Editor Later"),
                                      PackagePresenter::tr("Close Editor Now"), QString(), 0, -1);
    if (answer > 0 && close_action)
        close_action();
}

std::shared_ptr<tbb::ProgressiveJob> createImportJob(as::AssetManager *asset_manager, std::shared_ptr<Package> package,
                                                     ImportCompletion completion,
                                                     const Korvane::Vector<int> &asset_indexes,
                                                     const Korvane::Vector<int> &file_indexes)
{
    // The importer gets its own AssetStorageState object, built from the manager's current state
    // on this thread.
    auto state = std::make_unique<as::AssetStorageState>(asset_manager->getAssetStorageState());
    auto importer = std::make_unique<PackageImporter>(std::move(state), fs::getProjectPath());
    auto job = std::make_shared<tbb::ProgressiveJob>(std::make_unique<PackageImporterWorker>(
        std::move(importer), std::move(package), asset_indexes, file_indexes));
    // The completion is moved into the slot, and the job is the connection's context.
    QObject::connect(job.get(), &tbb::QJob::done, job.get(),
                     [completion = std::move(completion), asset_manager](const tbb::JobPtr &done) {
                         importJobDone(done, completion, asset_manager);
                     });
    return job;
}

void importJobDone(const std::shared_ptr<tbb::JobInterface> &job, const ImportCompletion &completion,
                   as::AssetManager *asset_manager)
{
    // The import waits for the completion, and its progress dialog for later receivers of done:
    // nothing before the completion may throw.
    auto *progressive = dynamic_cast<tbb::ProgressiveJob *>(job.get());
    // When the cast fails, `progressive` is null and the outcome stays neither ok nor canceled.
    ImportOutcome outcome;
    outcome.ok = progressive && progressive->isSuccess();
    outcome.canceled = progressive && progressive->isCanceled();
    if (outcome.ok) {
        // The static_cast relies on the job having been built by createImportJob, whose worker is
        // a PackageImporterWorker.
        const std::unique_ptr<tbb::ProgressiveWorker> worker = progressive->takeWorker();
        PackageImporter::Result result = static_cast<PackageImporterWorker *>(worker.get())->takeResult();
        registerImported(*asset_manager, result);
        // The count covers every written asset path, whether or not its registration succeeded.
        outcome.imported = int(result.asset_paths.size());
        outcome.plugin_paths = std::move(result.plugin_paths);
    }
    // Reached on every path, success or failure, so the waiting event loop always exits.
    completion(std::move(outcome));
}

} // namespace pkg

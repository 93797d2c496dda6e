#include <presenter/Presenter.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/as_deps/DependencyWindows.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetFilter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/dialogs/ProgressDialog.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/widgets/WidgetUtils.h>
#include <editor_core/windows/View.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>

#include <QEventLoop>
#include <QtDebug>

using Korvane::KGUID;

namespace KorvaneEditor {

namespace {

using GuidList = Korvane::Vector<KGUID>;

QString dependenciesTitle(Presenter::AssetDependenciesType type)
{
    switch (type) {
    case Presenter::UsingThisOne:
        return Presenter::tr("Assets Using This One");
    case Presenter::NodesUsingThisOne:
        return Presenter::tr("World Nodes Using This One");
    case Presenter::Used:
        return Presenter::tr("Assets Used");
    }
    return QString();
}

// Opens the world that a replacement closed, unless its asset has gone meanwhile.
void reopenWorld(const as::AssetManager &asset_manager, const KGUID &world)
{
    if (asset_manager.hasAsset(world))
        depr::g.world_controls->openWorld(world);
}

} // namespace

void Presenter::show_asset_dependencies(AssetDependenciesType type, const GuidList &asset_or_rt_guids)
{
    SOFT_ASSERT(!asset_or_rt_guids.empty());
    const QString text = tr("Analyzing assets in your project. Please wait.\n"
                            "This process may take some time depending on the project's size.");
    core::ProgressDialog *dialog = core::ProgressDialog::showSingleDialog(dependenciesTitle(type), text, main_window_);
    if (!dialog)
        return;
    auto close = core::closeAtScopeEnd(dialog);

    std::unique_ptr<deps::DependenciesWalkerWorker> worker =
        type == Used ? dependencies_presenter_->createWorkerToSearchDependencies(asset_or_rt_guids)
                     : dependencies_presenter_->createWorkerToSearchDependenciesForAllAssets();
    if (!worker) {
        qWarning().noquote() << tr("There are no selected assets.");
        return;
    }

    auto job = std::make_shared<tbb::ProgressiveJob>(std::move(worker));
    // Before the results' window: the dialog goes also when memory runs out making that.
    connect_progress_dialog(dialog, job.get());
    // The job comes back with done: holding it here would keep it alive for good. The job may
    // report after the editor's shutdown took the presenter away.
    const QPointer<Presenter> presenter(this);
    connect(job.get(), &tbb::QJob::done, job.get(), [presenter, type, asset_or_rt_guids](const tbb::JobPtr &done) {
        if (presenter)
            presenter->on_dependencies_search_done(
                {std::static_pointer_cast<tbb::ProgressiveJob>(done), asset_or_rt_guids, type, presenter});
    });
    tbb::Queue::instance()->enqueue(job);
    close.dismiss();
}

void Presenter::on_dependencies_search_done(const DependenciesSearch &search)
{
    if (!search.job->isSuccess())
        return;
    std::unique_ptr<tbb::ProgressiveWorker> worker = search.job->takeWorker();
    Korvane::Vector<deps::FileDependencies> files = static_cast<deps::DependenciesWalkerWorker *>(worker.get())->takeFiles();

    switch (search.type) {
    case UsingThisOne:
        open_dependency_window(new as_deps::UsingThisOneWindow(
            dependencies_presenter_->createDataForWhoUsesAssets(search.asset_or_rt_guids, std::move(files)), main_window_));
        break;
    case NodesUsingThisOne:
        // The world open now, not the one open when the search began.
        open_dependency_window(new as_deps::NodesUsingThisOneWindow(
            dependencies_presenter_->createDataForNodesWhatUseAssets(depr::g.world_controls->getWorldAssetGUID(),
                                                                     search.asset_or_rt_guids, std::move(files)),
            main_window_));
        break;
    case Used:
        open_dependency_window(new as_deps::UsedWindow(
            dependencies_presenter_->createDataForWhatAssetsUse(search.asset_or_rt_guids, std::move(files)), main_window_));
        break;
    default:
        KORVANE_ASSERT_MSG(false, "false && \"Unsupported type\"");
    }
}

void Presenter::open_dependency_window(as_deps::DependencyWindow *window)
{
    using as_deps::DependencyWindow;
    connect(as_manager_, &as::AssetManager::changed, window, &DependencyWindow::assetChanged);
    connect(as_manager_, &as::AssetManager::moved, window, [window](const KGUID &guid) { window->assetChanged(guid); });
    connect(as_manager_, &as::AssetManager::removed, window,
            [window](const as::Asset &asset) { window->assetRemoved(asset.getGUID()); });
    connect(window, &DependencyWindow::showWhoUsesAssets, this,
            [this](const GuidList &guids) { show_asset_dependencies(UsingThisOne, guids); });
    connect(window, &DependencyWindow::showWhatNodesUseAssets, this,
            [this](const GuidList &guids) { show_asset_dependencies(NodesUsingThisOne, guids); });
    connect(window, &DependencyWindow::showWhatAssetsUsed, this,
            [this](const GuidList &guids) { show_asset_dependencies(Used, guids); });
    window->setAttribute(Qt::WA_DeleteOnClose);
    core::moveToScreenCenter(main_window_, window);
    window->show();
}

void Presenter::replace_assets(const GuidList &asset_and_rt_guids_to_replace)
{
    SOFT_ASSERT(!asset_and_rt_guids_to_replace.empty());
    // The type of the first GUID decides what may replace them all. A list made before that
    // asset was removed names nothing any more: refuse it rather than guess.
    const KGUID &first = asset_and_rt_guids_to_replace[0];
    const int asset_type = as::assetTypeOfAssetOrRuntime(*as_manager_, first);
    if (asset_type == as::BEGIN) {
        Korvane::Log::warning("[Asset Replacer] \"%s\" is no asset of the project any more: nothing is replaced.\n",
                              first.makeString().get());
        return;
    }
    KORVANE_ASSERT_MSG(asset_type > as::BEGIN && asset_type < as::SIZE,
                       "asset_type > AssetType::BEGIN && asset_type < AssetType::SIZE");

    KGUID replacement;
    as_presenter_->showBrowseDialog([&replacement](const KGUID &, const KGUID &picked) { replacement = picked; },
                                    as::AssetFilter::create(as::getAssetTypesForReplacing(asset_type)),
                                    tr("Select Asset To Replace"), KGUID(), true);
    if (!replacement.isValid())
        return;
    if (asset_and_rt_guids_to_replace.size() == 1 && first == replacement) {
        Korvane::Log::warning("[Asset Replacer] You cannot replace the same asset.\n");
        return;
    }
    const int answer = core::MessageBox::question(
        main_window_, tr("Replace Asset Links"),
        tr("Selected asset(s) will be permanently replaced in all other assets using them in this project.\n"
           "Are you sure you want to continue?\nYou cannot undo this action."),
        tr("Replace"), tr("Cancel"), QString(), 0, 1);
    if (answer != 0)
        return;

    // Made before the world closes, so that memory that runs out making it, or a list that leaves
    // nothing to replace, leaves the world open.
    std::unique_ptr<as_deps::AssetReplaceWorker> worker =
        dependencies_presenter_->createWorkerToReplaceReferences(asset_and_rt_guids_to_replace, replacement);
    if (!worker) {
        // Nothing is left to replace (every GUID is the replacement, or of a kind it can't take).
        Korvane::Log::warning("[Asset Replacer] There are no selected assets.\n");
        return;
    }
    const auto job = std::make_shared<tbb::ProgressiveJob>(std::move(worker));

    QEventLoop world_shutdown;
    const KGUID loaded_world_asset = depr::g.world_controls->getWorldAssetGUID();
    KORVANE_ASSERT_MSG(loaded_world_asset.isValid() == depr::g.world_controls->isWorldLoaded(),
                       "loaded_world_asset.isValid() == depr::g.world_controls->isWorldLoaded()");
    if (loaded_world_asset.isValid()) {
        // Queued: a shutdown signalled inside closeWorld still ends the wait below.
        connect(depr::g.editor, &EditorLogic::onWorldShutdown, &world_shutdown, &QEventLoop::quit, Qt::QueuedConnection);
        // The world's own question ("Save World") comes before any progress shows, so that no
        // dialog stands behind it.
        if (!depr::g.world_controls->closeWorld())
            return;
    }
    // The world closed for the replacement comes back when its job is not queued: nothing runs
    // without a progress dialog, nor when memory runs out before the job is queued.
    bool queued = false;
    try {
        queued = queue_asset_replacement(job, loaded_world_asset, world_shutdown);
    } catch (...) {
        reopenWorld(*as_manager_, loaded_world_asset);
        throw;
    }
    if (!queued)
        reopenWorld(*as_manager_, loaded_world_asset);
}

bool Presenter::queue_asset_replacement(const std::shared_ptr<tbb::ProgressiveJob> &job, const KGUID &world,
                                        QEventLoop &world_shutdown)
{
    core::ProgressDialog *dialog = core::ProgressDialog::showSingleDialog(
        tr("Assets"),
        tr("Replacing assets in your project. Please wait.\n"
           "This process may take some time depending on the project's size."),
        main_window_);
    if (!dialog)
        return false;
    auto close = core::closeAtScopeEnd(dialog);
    if (world.isValid())
        world_shutdown.exec(QEventLoop::ExcludeUserInputEvents);

    // Before what the replacement's end does: the dialog goes also when memory runs out there.
    connect_progress_dialog(dialog, job.get());
    connect(job.get(), &tbb::QJob::done, this, [this, world](const tbb::JobPtr &done) {
        on_asset_replace_done({std::static_pointer_cast<tbb::ProgressiveJob>(done), this, world});
    });
    tbb::Queue::instance()->enqueue(job);
    close.dismiss();
    return true;
}

void Presenter::on_asset_replace_done(const AssetReplacement &replacement)
{
    std::unique_ptr<tbb::ProgressiveWorker> worker = replacement.job->takeWorker();
    KORVANE_ASSERT_MSG(!worker || dynamic_cast<as_deps::AssetReplaceWorker *>(worker.get()),
                       "(!ptr || dynamic_cast<T>(ptr)) && \"Downcast to wrong type\"");
    auto *replacer = static_cast<as_deps::AssetReplaceWorker *>(worker.get());
    // A cancelled (or failed) replacement rewrote no file, and its parameter changes are dropped
    // too: it changes nothing, and only the world comes back.
    const Korvane::Vector<as_deps::AssetReplaceWorker::ReplaceInfo> records =
        replacer && replacement.job->isSuccess() ? replacer->takeResult()
                                                 : Korvane::Vector<as_deps::AssetReplaceWorker::ReplaceInfo>();

    for (const as_deps::AssetReplaceWorker::ReplaceInfo &record : records) {
        const KGUID s_rt_guid = as_manager_->asset(record.asset_guid).findSRuntime().getGUID();
        KORVANE_ASSERT_MSG(s_rt_guid.isValid(), "s_rt_guid.isValid()");
        Korvane::Log::message("[Asset Replacer] \"%s\" has been changed.\n",
                              Korvane::FileSystem::getVirtualPath(fs::convertToFileGuid(s_rt_guid)).get());
        for (auto runtime = record.runtime_params.begin(); runtime != record.runtime_params.end(); ++runtime)
            as_manager_->setRuntimeCustomParametersSync(runtime.key(), runtime.value());
        if (!record.params.isEmpty())
            as_manager_->reimport(record.asset_guid, record.params);
    }

    const KGUID world = replacement.world;
    const auto reopen = [this, world] { reopenWorld(*as_manager_, world); };
    if (records.empty()) {
        reopen();
        return;
    }
    // The rewritten files are read again before the world is: once, at the asset manager's
    // next end.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(as_manager_, &as::AssetManager::end, this, [connection, reopen] {
        disconnect(*connection);
        reopen();
    });
}

void Presenter::connect_progress_dialog(core::ProgressDialog *dialog, tbb::ProgressiveJob *job)
{
    connect(job, &tbb::QJob::done, dialog, &QWidget::hide);
    connect(job, &tbb::QJob::done, dialog, &QObject::deleteLater);
    connect(dialog, &core::ProgressDialog::cancelled, job, [job] { job->cancel(); }, Qt::DirectConnection);
    connect(
        job, &tbb::ProgressiveJob::progressValue, dialog,
        [dialog](int max, int value) {
            KORVANE_ASSERT_MSG(max > 0 && value <= max, "max > 0 && value <= max");
            // In 64 bits: a job counting bytes passes the int range once multiplied by 100.
            dialog->setProgress(int(qint64(value) * 100 / max));
        },
        Qt::QueuedConnection);
}

} // namespace KorvaneEditor

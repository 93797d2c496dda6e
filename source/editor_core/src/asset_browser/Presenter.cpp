/*
 * Drives the asset browser windows. It holds one Model and a map of tool windows keyed by small
 * integer ids; init restores one browser per saved folder, and shutdown saves their folders and
 * then removes them. Signals from each browser are routed here by connectBrowser, and current_
 * records the browser the user last touched, which gives the save path and the batch-rename
 * selection. Renames pass through per-type validators before reaching the manager, and external
 * files are copied on a job queue, then imported once the job reports done.
 */
#include <editor_core/asset_browser/Presenter.h>

#include <editor_core/asset_browser/AssetPickerDialog.h>
#include <editor_core/asset_browser/DirIconStorage.h>
#include <editor_core/asset_browser/Model.h>
#include <editor_core/assets/AssetFilter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/dialogs/ExecModal.h>
#include <editor_core/dialogs/PathDialogs.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/settings/UserProjectSettings.h>

#include <korvane/Assert.h>

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>

using Korvane::KGUID;

namespace as {

namespace {

// Followed by the browser's id to form its object name, e.g. "asset_browser_0".
const char browserNamePrefix[] = "asset_browser_";

} // namespace

Presenter::Presenter(AssetManager *manager, Thumbnails * /*thumbnails*/, sh::ShortcutManager * /*shortcuts*/,
                     NodeControls * /*node_controls*/, NodeReferenceControls * /*node_refs_controls*/,
                     AssetsSection & /*settings*/, InspectorInterface *inspector,
                     wm::WindowManagerPrivate * /*window_manager*/, const QString &data_path, QObject *parent)
    : QObject(parent)
    , manager_(manager)
    , inspector_(inspector)
    , data_path_(QDir::cleanPath(data_path))
{
    // The model keeps a reference to the manager, so a null manager would be dereferenced at once.
    KORVANE_ASSERT(manager_);
    model_ = std::make_unique<Model>(*manager_, data_path_);
}

Presenter::~Presenter()
{
    // Clearing the map destroys every tool window the presenter still owns.
    removeAllAssetBrowsers();
}

void Presenter::init(QMainWindow *main_window, UserProjectSettings *settings, DirIconStorage *dir_icons)
{
    // Both are needed later: addAssetBrowser refuses to build a browser without dir_icons.
    // main_window is not checked and is only used as a parent.
    KORVANE_ASSERT(settings && dir_icons);
    main_window_ = main_window;
    settings_ = settings;
    dir_icons_ = dir_icons;
    model_->setDirIcons(dir_icons);

    // One relative folder per line, one line per browser of the last run.
    const QString state = QString::fromUtf8(settings->editor().assetBrowserState.getBytes());
    // SkipEmptyParts drops blank lines, so "a\n\nb" restores two browsers, not three.
    QStringList folders = state.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With no saved state, one browser still opens: an empty folder joined to the root gives the
    // data root itself.
    if (folders.isEmpty())
        folders.append(QString());
    const QDir root(data_path_);
    for (const QString &folder : qAsConst(folders)) {
        // A null result (no icon storage) is skipped rather than dereferenced.
        if (Browser *browser = addAssetBrowser())
            browser->setCurrentFolder(QDir::cleanPath(root.filePath(folder)));
    }
}

void Presenter::shutdown(UserProjectSettings *settings)
{
    settings_ = settings;
    // Saving must come before removal, because saveViewState reads browsers_. Resetting settings_
    // afterwards makes any later save soft-fail instead of writing.
    saveViewState();
    removeAllAssetBrowsers();
    settings_ = nullptr;
}

void Presenter::saveViewState()
{
    // Without settings (before init or after shutdown) nothing is written.
    SOFT_ASSERT_RETURN(settings_, );
    const QDir root(data_path_);
    QStringList folders;
    for (const auto &entry : browsers_) {
        // An entry whose tool window has no widget is left out of the saved list.
        if (const auto *browser = static_cast<Browser *>(entry.second->widget()))
            folders.append(root.relativeFilePath(browser->currentFolder()));
    }
    // The data folder itself is "."; an empty line would be skipped on reading.
    settings_->editor().assetBrowserState.set(folders.join(QLatin1Char('\n')).toUtf8());
}

Browser *Presenter::addAssetBrowser()
{
    SOFT_ASSERT_RETURN(dir_icons_, nullptr);
    // Takes the lowest free id, so ids freed by removal are reused: with {0, 2} taken the new
    // browser gets 1.
    int id = 0;
    while (browsers_.count(id))
        ++id;
    // Renames made inside the browser come back through renameAsset, so the type validators apply
    // to them too.
    auto *browser = new Browser(*manager_, *dir_icons_, data_path_,
                                [this](const KGUID &guid, const QString &name) { return renameAsset(guid, name); },
                                main_window_);
    browser->setObjectName(QLatin1String(browserNamePrefix) + QString::number(id));
    connectBrowser(browser);
    auto window = std::make_unique<KorvaneEditor::ToolWindow>();
    window->add(browser, KorvaneEditor::WindowManager::LeftDockArea);
    window->show();
    browsers_.emplace(id, std::move(window));
    // A new browser becomes the current one until another browser reports an interaction.
    current_ = browser;
    return browser;
}

void Presenter::removeAllAssetBrowsers()
{
    browsers_.clear();
}

std::vector<int> Presenter::getAssetBrowsersIds() const
{
    std::vector<int> ids;
    for (const auto &entry : browsers_)
        ids.push_back(entry.first);
    return ids;
}

Browser *Presenter::getAssetBrowser(int id) const
{
    const auto it = browsers_.find(id);
    // An unknown id gives nullptr.
    return it == browsers_.end() ? nullptr : static_cast<Browser *>(it->second->widget());
}

void Presenter::addAssetNameValidator(int type, NameValidator validator)
{
    // Several validators may be added for one type; renameAsset runs all of them.
    validators_.insert(type, std::move(validator));
}

RenameOutcome Presenter::renameAsset(const KGUID &guid, const QString &new_name)
{
    const Asset asset = manager_->asset(guid);
    // An unknown GUID gives a default outcome without asking any validator or the manager.
    if (asset.isNull())
        return {};
    // A validator that refuses tells the user itself.
    for (auto it = validators_.constFind(asset.getType()); it != validators_.cend() && it.key() == asset.getType(); ++it) {
        if (!(*it)(asset, new_name))
            return {};
    }
    return manager_->rename(guid, new_name);
}

QStringList Presenter::renameAssets(const Korvane::Vector<KGUID> &guids, const NameFunction &name)
{
    QStringList refusals;
    for (const KGUID &guid : guids) {
        // The name function gets the current base name as UTF-8, and its result is decoded back
        // from UTF-8.
        const QString new_name = QString::fromUtf8(name(manager_->baseName(guid).toUtf8().constData()).get());
        const RenameOutcome outcome = renameAsset(guid, new_name);
        // Only outcomes carrying a refusal text are collected; the rest of the GUIDs are still
        // renamed.
        if (!outcome.refusal.isEmpty())
            refusals.append(outcome.refusal);
    }
    return refusals;
}

bool Presenter::importExternalFilesAsync(const Korvane::Vector<QString> &paths, const QString &folder)
{
    // No job is queued for an empty list.
    if (paths.empty())
        return false;
    QStringList sources;
    for (const QString &path : paths)
        sources.append(path);
    // The job fills this list on its own thread and the done handler reads it. The shared pointer
    // keeps it alive for both lambdas.
    auto copies = std::make_shared<QStringList>();
    auto job = std::make_shared<tbb::CallableJob>([sources, folder, copies] {
        // A link that leads nowhere holds its name too: the copy takes another.
        const auto isFree = [](const QString &path) { return !fs::isNameTaken(path); };
        for (const QString &source : sources) {
            // The target keeps the source's file name inside folder. If that name is taken,
            // makeUniqueFilename looks for another one the predicate accepts.
            QString target = core::appendPath(folder, QFileInfo(source).fileName());
            if (!isFree(target))
                target = core::makeUniqueFilename(target, isFree);
            // A failed copy is only logged and is not imported.
            if (fs::copyFile(source, target))
                copies->append(target);
            else
                qWarning() << "Cannot copy" << source << "to" << target;
        }
    });
    // The copies are known once the job is done; the manager may be gone by then.
    const QPointer<AssetManager> manager(manager_);
    // With this as the context object, the handler does not run once the presenter is gone. The
    // QPointer turns null if the manager is deleted first.
    connect(job.get(), &tbb::QJob::done, this, [manager, copies] {
        for (const QString &copy : *copies) {
            // Checked for each copy, so every import is skipped once the manager is gone.
            if (manager)
                manager->import(copy, Collection());
        }
    });
    tbb::Queue::instance()->enqueue(job);
    // True means only that the job is queued; copying and importing happen later.
    return true;
}

QString Presenter::getCurrentSavePath() const
{
    const Browser *browser = currentBrowser();
    // With no browser open, new files go to the data root.
    return browser ? browser->currentFolder() : data_path_;
}

QStringList Presenter::batchRenameTriggered(const NameFunction &name)
{
    const Browser *browser = currentBrowser();
    // With no browser, nothing is renamed and no refusals are returned.
    return browser ? renameAssets(browser->selectedAssets(), name) : QStringList();
}

void Presenter::connectBrowser(Browser *browser)
{
    // Any interaction makes this browser the target of save paths and batch renames.
    connect(browser, &Browser::interacted, this, [this, browser] { current_ = browser; });
    connect(browser, &Browser::assetsSelected, this, &Presenter::onAssetsSelected);
    connect(browser, &Browser::activateAsset, this, &Presenter::activateAsset);
    connect(browser, &Browser::showWhoUsesAssets, this, &Presenter::showWhoUsesAssets);
    connect(browser, &Browser::showWhatNodesUseAssets, this, &Presenter::showWhatNodesUseAssets);
    connect(browser, &Browser::showWhatAssetsUsed, this, &Presenter::showWhatAssetsUsed);
    connect(browser, &Browser::replaceAssetsAndRuntimes, this, &Presenter::replaceAssetsAndRuntimes);
    connect(browser, &Browser::exportPackage, this, &Presenter::exportPackage);
    connect(browser, &Browser::batchRenameRequest, this, &Presenter::batchRenameRequest);
    connect(browser, &Browser::createMenuFilled, this, &Presenter::fillAssetCreateMenu);
}

void Presenter::onAssetsSelected(const Korvane::Vector<KGUID> &guids)
{
    // An empty selection clears only a selection of assets, so an unrelated selection, such as one
    // made elsewhere, is left alone.
    if (!guids.empty())
        KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorGUIDs::createAssetsSelector(guids));
    else if (KorvaneEditor::Selection::getSelectorAssets())
        KorvaneEditor::Selection::clear();
}

Browser *Presenter::currentBrowser() const
{
    if (current_)
        return current_;
    // Falls back to the first entry of browsers_ when no browser has been marked current.
    return browsers_.empty() ? nullptr : static_cast<Browser *>(browsers_.begin()->second->widget());
}

void Presenter::showBrowseDialog(const BrowseCallback &callback, const std::shared_ptr<AssetFilter> &filter,
                                 const QString &title, const KGUID &preselected, bool runtimes_selectable)
{
    SOFT_ASSERT(callback);
    // Used when no filter is given; it lives on the stack for as long as the modal dialog runs.
    const AssetFilter every_asset;
    AssetPickerDialog dialog(*manager_, filter ? *filter : every_asset, runtimes_selectable, main_window_);
    dialog.setWindowTitle(title);
    dialog.select(preselected);
    // The callback is not called on cancel or when nothing valid was picked.
    if (core::execModal(&dialog) != QDialog::Accepted || !dialog.picked().isValid())
        return;
    callback(dialog.pickedAsset(), dialog.picked());
}

void Presenter::showSaveDialog(const SavePathCallback &callback, const QString &title, const QStringList &extensions,
                               AssetFilter *filter, const QString &name, const Korvane::KGUID &folder,
                               bool allow_new_folders, bool confirm_overwrite)
{
    (void)filter;
    // An invalid folder GUID, or one with no path, falls back to the current browser's folder.
    const QString folder_path = folder.isValid() ? manager_->filePath(folder) : QString();
    const QDir directory(folder_path.isEmpty() ? getCurrentSavePath() : folder_path);
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    // Extensions {"png", "jpg"} become "*.png *.jpg"; no extensions give an empty filter.
    const QString file_filter = patterns.isEmpty() ? QString() : patterns.join(QLatin1Char(' '));
    QFileDialog::Options options;
    if (!allow_new_folders)
        options |= QFileDialog::ReadOnly;
    if (!confirm_overwrite)
        options |= QFileDialog::DontConfirmOverwrite;
    // The dialog starts at the chosen folder with the suggested name filled in.
    core::PathDialogs::saveFile(callback, title, directory.filePath(name), file_filter,
                                options);
}

} // namespace as

/*
 * Drives the add-on window. It owns the Manager and both tree models, builds the Window on the
 * first showWindow and fills the list with one row per meta file, keeping each Meta in metas_
 * under that file's name. Selecting a row rebuilds the file tree and the size total from the kept
 * Meta. Deleting or unlinking goes through the Manager, then drops the row and the record and
 * shows a notification that closes itself. Window geometry is written to the editor settings on
 * close and on destruction, and restored each time the window is built.
 */
#include <packages/addon/Presenter.h>

#include <packages/addon/Items.h>
#include <packages/addon/Manager.h>
#include <packages/addon/Window.h>

#include <editor_core/console/ConsoleWidget.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/models/TreeModel.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/timers/Timer.h>
#include <editor_core/widgets/EventFilterHelper.h>
#include <editor_core/widgets/NotifyWidget.h>
#include <editor_core/widgets/WidgetUtils.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/Assert.h>

#include <utility>

namespace pkg::addon {

namespace {

// The key of the window's geometry in the windows section.
const QString WindowName = QStringLiteral("CrateholdPackageHistory");
constexpr int NotificationMs = 10000;

// A row stands for the add-on of one meta file: two files may carry one store id, and each row
// shows, deletes and unlinks its own.
Korvane::String metaName(const QModelIndex &index)
{
    return Korvane::String(index.data(MetaFileRole).toString().toUtf8().constData());
}

// Only what the project still holds is shown and counted.
bool isShown(const Meta::EntryInfo &entry)
{
    return entry.hasFlags(Checked | Present);
}

} // namespace

Presenter::Presenter(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *main_window,
                     ConsoleWidget *console, EditorSettings &settings)
    : list_model_(new core::TreeModel())
    , tree_model_(new core::TreeModel())
    , icon_provider_(thumbnails)
    , settings_(&settings)
    , console_(console)
    , main_window_(main_window)
    , manager_(new Manager(fs::getProjectPath().toUtf8().constData(), asset_manager))
{
    setObjectName(QStringLiteral("addon_presenter"));
}

Presenter::~Presenter()
{
    // The window is deleted before the models and the manager it uses, and its geometry is saved
    // while it still exists.
    if (window_) {
        saveWindowGeometry();
        delete window_;
    }
    delete tree_model_;
    delete list_model_;
    delete manager_;
}

QWidget *Presenter::window() const
{
    return window_;
}

void Presenter::showWindow()
{
    // An open window is only raised. Metas are read from disk again only when the window is
    // rebuilt after being destroyed.
    if (window_) {
        window_->show();
        window_->activateWindow();
        return;
    }
    createWindow();
    clearFileTree();
    list_model_->clear();
    metas_.clear();
    Korvane::Vector<Meta> metas = manager_->loadMetas();
    for (int i = 0; i < metas.size(); ++i)
        addMeta(metas[i]);
    window_->show();
    restoreWindowGeometry();
}

void Presenter::createWindow()
{
    window_ = new Window(list_model_, tree_model_, main_window_);
    connect(window_, &Window::selectionChanged, this, &Presenter::selectionChanged);
    connect(window_, &Window::unlinkPackage, this, &Presenter::unlinkPackage);
    connect(window_, &Window::removePackage, this, &Presenter::removePackage);
    connect(window_, &Window::showPlugin, this, &Presenter::showPlugin);
    // Kept when the user closes the window, while it is still whole; it deletes itself then.
    auto *events = new EventFilterHelper(window_, window_);
    events->addCallback(QEvent::Close, [this](QEvent *) { saveWindowGeometry(); });
    // Clearing the pointer makes the next showWindow build a fresh window, and keeps the
    // destructor and notify from using a deleted one.
    connect(window_, &QObject::destroyed, this, [this] { window_ = nullptr; });
}

void Presenter::addMeta(Meta meta)
{
    list_model_->rootItem()->pushBack(new ListItem(meta));
    // Copied before the move, because the map takes both the key and the moved record, and the key
    // must not come from a moved-from object.
    Korvane::String name = meta.file_name;
    metas_.insert(name, std::move(meta));
}

void Presenter::selectionChanged(const QModelIndex &index)
{
    if (!index.isValid()) {
        clearFileTree();
        window_->clearDetails();
        return;
    }
    // A row whose add-on was forgotten shows an empty one.
    const Meta &meta = metas_[metaName(index)];
    fillFileTree(meta);
    window_->showTabs(meta.tabs);
    // Kept as int64_t so that the total of many entries cannot overflow a 32-bit sum.
    int64_t bytes = 0;
    for (int i = 0; i < meta.entries.size(); ++i) {
        if (isShown(meta.entries[i]))
            bytes += int64_t(entryBytes(meta.entries[i]));
    }
    window_->showSize(uint64_t(bytes));
    window_->expandTree();
}

void Presenter::clearFileTree()
{
    tree_model_->clear();
    icon_provider_.clearRequests();
}

void Presenter::fillFileTree(const Meta &meta)
{
    clearFileTree();
    DirectoryTable directories = buildDirectories(meta);
    for (int i = 0; i < meta.entries.size(); ++i) {
        const Meta::EntryInfo &entry = meta.entries[i];
        // A path ending in "/" names a folder, not a file: nothing to show for it.
        if (!isShown(entry) || Korvane::String::endsWith(entry.path, "/"))
            continue;
        // buildDirectories registered this same dirname for every shown entry that does not end in
        // "/", so the lookup finds its folder item.
        core::TreeItem *directory = directories.value(Korvane::String::dirname(entry.path.get()), nullptr);
        if (directory)
            directory->pushBack(new TreeItem(entry, &icon_provider_));
    }
}

Presenter::DirectoryTable Presenter::buildDirectories(const Meta &meta)
{
    // The root is stored under both "" and "/", so the recursion in ensureDirectory stops at the
    // root whichever of the two dirname gives for a top-level path.
    DirectoryTable table;
    table.insert(Korvane::String(""), tree_model_->rootItem());
    table.insert(Korvane::String("/"), tree_model_->rootItem());
    for (int i = 0; i < meta.entries.size(); ++i) {
        if (isShown(meta.entries[i]) && !Korvane::String::endsWith(meta.entries[i].path, "/"))
            ensureDirectory(table, meta.entries[i].path);
    }
    return table;
}

core::TreeItem *Presenter::ensureDirectory(DirectoryTable &table, const Korvane::String &path)
{
    // Creates the parent folder of `path`, making its own parents first. For "a/b/c.png" the
    // dirname is "a/b". That is unknown, so the call recurses on "a/b", whose dirname "a" recurses
    // once more and reaches the root. Then "a" is added under the root and "a/b" under "a". A
    // trailing "/" is trimmed first, so "a/b/" also yields "a".
    const Korvane::String directory = Korvane::String::dirname(path.trimLast("/").get());
    if (core::TreeItem *known = table.value(directory, nullptr))
        return known;
    core::TreeItem *parent = ensureDirectory(table, directory);
    auto *item = new TreeDir(directory, &icon_provider_);
    parent->pushBack(item);
    table.insert(directory, item);
    return item;
}

void Presenter::removePackage(const QModelIndex &index)
{
    const Korvane::String name = metaName(index);
    // Read-only assets need the user's consent first; declining leaves everything untouched.
    if (manager_->hasReadOnlyAssets(name.get()) && !window_->confirmReadOnlyDelete())
        return;
    switch (manager_->removeAddon(name.get())) {
    case Completely:
        forgetAddon(name);
        notify(NotifyWidget::Success, tr("Add-on deleted successfully"),
               tr("All add-on files were deleted successfully."));
        break;
    // Partly still means the meta file is gone, so the row is dropped just as for a full deletion;
    // only Failed keeps it.
    case Partly:
        forgetAddon(name);
        notify(NotifyWidget::Warning, tr("Not all files have been deleted"), tr("Click this message for details."));
        break;
    default:
        notify(NotifyWidget::Error, tr("Failed to delete add-on"), tr("Click this message for details."));
        break;
    }
}

void Presenter::unlinkPackage(const QModelIndex &index)
{
    const Korvane::String name = metaName(index);
    if (manager_->unlinkAddon(name.get())) {
        forgetAddon(name);
        notify(NotifyWidget::Success, tr("Add-on unlinked successfully"),
               tr("All add-on files were unlinked successfully."));
    } else {
        notify(NotifyWidget::Error, tr("Failed to unlink add-on"), tr("Click this message for details."));
    }
}

void Presenter::forgetAddon(const Korvane::String &meta_name)
{
    // Only the first row naming this meta file is erased; the loop stops there.
    metas_.remove(meta_name);
    core::TreeItem *root = list_model_->rootItem();
    for (int row = 0; row < root->size(); ++row) {
        if (metaName(root->childAt(row)->index()) == meta_name) {
            root->erase(row);
            return;
        }
    }
}

void Presenter::notify(int type, const QString &title, const QString &text)
{
    // Parented to the window while it is open, else to the main window. The QPointer turns null if
    // that parent deletes the notification first.
    QWidget *parent = window_ ? static_cast<QWidget *>(window_) : main_window_.data();
    QPointer<NotifyWidget> notification = new NotifyWidget(NotifyWidget::Type(type), title, text, parent);
    notification->raise();
    notification->show();

    // The timer goes with the notification, so neither outlives the other.
    auto *timer = new core::Timer({}, notification);
    timer->setCallback([notification] {
        if (notification)
            notification->deleteLater();
    });
    // Closes the notification after ten seconds unless it is clicked first.
    timer->callOnce(NotificationMs);
    // A click shows the console scrolled to the bottom, cancels the pending auto-close and closes
    // the notification.
    connect(notification, &NotifyWidget::clicked, this, [this, notification, timer] {
        if (console_) {
            KorvaneEditor::WindowManager::show(console_);
            console_->scrollToBottom();
        }
        timer->cancel();
        if (notification)
            notification->deleteLater();
    });
}

void Presenter::restoreWindowGeometry()
{
    SOFT_ASSERT_RETURN(window_, );
    const ConfigParameter geometry = settings_->windows().geometry(WindowName);
    if (geometry.exists())
        window_->restoreGeometry(geometry.getBytes());
    else
        core::moveToScreenCenter(main_window_, window_);
}

void Presenter::saveWindowGeometry()
{
    SOFT_ASSERT_RETURN(window_, );
    settings_->windows().geometry(WindowName).set(window_->saveGeometry());
}

} // namespace pkg::addon

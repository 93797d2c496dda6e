#include <editor_core/asset_browser/Browser.h>

#include <editor_core/asset_browser/DirIconStorage.h>
#include <editor_core/asset_creation/AssetCreatorRegistry.h>
#include <editor_core/asset_creation/QtMenu.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetsMimeDataHandler.h>
#include <editor_core/fs/EntryName.h>

#include <korvane/Assert.h>

#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSplitter>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using Korvane::KGUID;

namespace as {

namespace {

// The assets of one folder. The name field shows the base name; a name typed there goes to the
// rename function, and the list changes only when the asset manager reports the move.
class AssetListModel final : public QStandardItemModel
{
public:
    AssetListModel(Browser::RenameFunction rename, QObject *parent)
        : QStandardItemModel(parent)
        , rename_(std::move(rename))
    {
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        return QStandardItemModel::data(index, role == Qt::EditRole ? AssetBaseNameRole : role);
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return QStandardItemModel::setData(index, value, role);
        return isNewName(index, value.toString()) && rename(index, value.toString()).ok;
    }

    // The field's text names the asset anew: a field left as it was, or given only spaces around
    // the name it showed, renames nothing, so a name with spaces of its own keeps them.
    static bool isNewName(const QModelIndex &index, const QString &text)
    {
        const QString shown = index.data(Qt::EditRole).toString();
        const QString name = text.trimmed();
        return text != shown && !name.isEmpty() && name != shown;
    }

    // What the user typed, without the spaces around it.
    RenameOutcome rename(const QModelIndex &index, const QString &text) const
    {
        return rename_(index.data(Browser::GuidRole).value<KGUID>(), text.trimmed());
    }

    // Dragged assets travel as their GUIDs, for every window that takes dropped assets.
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        Korvane::Vector<KGUID> guids;
        for (const QModelIndex &index : indexes)
            guids.append(index.data(Browser::GuidRole).value<KGUID>());
        return AssetsMimeDataHandler::createMimeData(guids);
    }

private:
    Browser::RenameFunction rename_;
};

// A name that is no entry's name (a path, "." or "..", empty) is refused in the name editor:
// Enter leaves the editor open and the field says why.
class EntryNameValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int & /*pos*/) const override
    {
        return fs::EntryName::fault(input.trimmed()).isEmpty() ? Acceptable : Intermediate;
    }
};

// The field's property holding the asset it names.
const char *const NamedIndexProperty = "namedIndex";

// The refusal under the field, and as its tooltip; an empty one takes it away.
void showRefusal(QLineEdit *field, const QString &refusal)
{
    field->setToolTip(refusal);
    if (refusal.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), refusal, field);
}

// The asset list's name editor, with the validator above and the refusal shown at the field.
// Enter renames at once, so that a name the file system refuses keeps the field open with the
// reason, as a name that is no name does.
class AssetNameDelegate final : public QStyledItemDelegate
{
public:
    AssetNameDelegate(const AssetListModel *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , model_(model)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto *field = qobject_cast<QLineEdit *>(editor);
        if (!field)
            return editor;
        field->setValidator(new EntryNameValidator(field));
        field->setProperty(NamedIndexProperty, QVariant::fromValue(QPersistentModelIndex(index)));
        const QString entry = index.data(Qt::DisplayRole).toString();
        connect(field, &QLineEdit::textChanged, field, [field, entry](const QString &text) {
            showRefusal(field, fs::EntryName::refusal(entry, text.trimmed()));
        });
        return editor;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *field = qobject_cast<QLineEdit *>(object);
        if (!field || event->type() != QEvent::KeyPress || !field->hasAcceptableInput())
            return QStyledItemDelegate::eventFilter(object, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QModelIndex index = field->property(NamedIndexProperty).value<QPersistentModelIndex>();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || index.model() != model_
            || !AssetListModel::isNewName(index, field->text()))
            return QStyledItemDelegate::eventFilter(object, event);
        const RenameOutcome outcome = model_->rename(index, field->text());
        if (!outcome.ok && !outcome.refusal.isEmpty()) {
            showRefusal(field, outcome.refusal);
            return true;
        }
        emit closeEditor(field, QAbstractItemDelegate::NoHint);
        return true;
    }

private:
    const AssetListModel *model_;
};

// Keeps the Create menu's target folder for the item callbacks, which ask it when they run.
class CreateMenuContextHolder final : public QObject
{
public:
    CreateMenuContextHolder(const QString &folder, QObject *parent)
        : QObject(parent)
        , context(folder)
    {
    }

    KorvaneEditor::AssetCreateMenuContext context;
};

QString parentPath(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

bool isShownFolder(const FileInfo &info, const QString &root)
{
    if (info.flags() != 0 || !info.filePath().startsWith(root + QLatin1Char('/')))
        return false;
    // Dot folders hold the engine's generated files (".runtimes", ".thumbnails").
    return !info.filePath().mid(root.size()).contains(QLatin1String("/."));
}

} // namespace

Browser::Browser(AssetManager &manager, const DirIconStorage &dir_icons, const QString &root,
                 RenameFunction rename, QWidget *parent)
    : QWidget(parent)
    , manager_(manager)
    , dir_icons_(dir_icons)
    , root_(root.endsWith(QLatin1Char('/')) ? root.chopped(1) : root)
    , current_folder_(root_)
    , folder_view_(new QTreeView(this))
    , asset_view_(new QListView(this))
    , folder_model_(new QStandardItemModel(this))
    , asset_model_(new AssetListModel(std::move(rename), this))
{
    setWindowTitle(tr("Asset Browser"));

    folder_view_->setModel(folder_model_);
    folder_view_->header()->hide();
    folder_view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    asset_view_->setModel(asset_model_);
    asset_view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    asset_view_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    asset_view_->setItemDelegate(new AssetNameDelegate(static_cast<AssetListModel *>(asset_model_), asset_view_));
    asset_view_->setDragDropMode(QAbstractItemView::DragOnly);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(folder_view_);
    splitter->addWidget(asset_view_);
    splitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    const auto contextMenuOf = [this](QAbstractItemView *view, View kind) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, kind](const QPoint &pos) { onContextMenuRequested(kind, pos); });
    };
    contextMenuOf(folder_view_, FolderTree);
    contextMenuOf(asset_view_, AssetList);

    connect(asset_view_, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { emit activateAsset(index.data(GuidRole).value<KGUID>()); });

    // Model changes come in batches ending with end(); the lists are rebuilt once per batch, a
    // pass later, so a rename committed from the name editor never resets the model under it.
    connect(&manager_, &AssetManager::added, this, [this](const KGUID &guid) { added_.insert(guid); });
    connect(&manager_, &AssetManager::end, this, &Browser::rebuild, Qt::QueuedConnection);
    connect(&manager_, &AssetManager::initialized, this, &Browser::rebuild, Qt::QueuedConnection);

    rebuildFolders();
    rebuildAssets();

    // The models are cleared and refilled, never replaced: their selection models stay.
    connect(folder_view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    setCurrentFolder(current.data(PathRole).toString());
                emit interacted();
            });
    connect(asset_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        emit assetsSelected(selectedAssets());
        emit interacted();
    });
}

Browser::~Browser() = default;

bool Browser::setCurrentFolder(const QString &path)
{
    QStandardItem *item = folderItem(path);
    if (!item)
        return false;
    folder_view_->setCurrentIndex(item->index());
    if (current_folder_ != item->data(PathRole).toString()) {
        current_folder_ = item->data(PathRole).toString();
        rebuildAssets();
    }
    return true;
}

void Browser::restoreStateToDefault()
{
    setCurrentFolder(root_);
    folder_view_->collapseAll();
    folder_view_->expand(folder_model_->index(0, 0));
    asset_view_->clearSelection();
}

QModelIndexList Browser::selectedSourceIndexes() const
{
    QModelIndexList indexes = asset_view_->selectionModel()->selectedIndexes();
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

Korvane::Vector<KGUID> Browser::selectedAssets() const
{
    Korvane::Vector<KGUID> guids;
    for (const QModelIndex &index : selectedSourceIndexes())
        guids.append(index.data(GuidRole).value<KGUID>());
    return guids;
}

void Browser::edit(const QModelIndex &index, View /*view*/)
{
    SOFT_ASSERT_RETURN(index.model() == asset_model_, );
    asset_view_->setCurrentIndex(index);
    asset_view_->edit(index);
}

QMenu *Browser::createContextMenu(View view)
{
    auto *menu = new QMenu(this);
    addCreateMenu(menu, view);

    const Korvane::Vector<KGUID> guids = selectedAssets();
    QAction *rename = menu->addAction(tr("Rename"));
    rename->setEnabled(guids.size() == 1);
    connect(rename, &QAction::triggered, this, [this, view] {
        const QModelIndexList indexes = selectedSourceIndexes();
        if (indexes.size() == 1)
            edit(indexes.first(), view);
    });
    menu->addSeparator();

    using Request = void (Browser::*)(const Korvane::Vector<KGUID> &);
    const std::pair<QString, Request> requests[] = {
        {tr("Show Who Uses"), &Browser::showWhoUsesAssets},
        {tr("Show What Nodes Use"), &Browser::showWhatNodesUseAssets},
        {tr("Show What Assets Are Used"), &Browser::showWhatAssetsUsed},
        {tr("Replace Assets and Runtimes"), &Browser::replaceAssetsAndRuntimes},
    };
    for (const auto &[text, signal] : requests) {
        QAction *action = menu->addAction(text);
        action->setEnabled(!guids.empty());
        connect(action, &QAction::triggered, this, [this, guids, signal = signal] { emit(this->*signal)(guids); });
    }
    menu->addSeparator();

    // From the tree the folder itself is exported; from the list, the selected assets.
    Korvane::Vector<QString> paths;
    if (view == FolderTree)
        paths.append(current_folder_);
    connect(menu->addAction(tr("Export as Package")), &QAction::triggered, this,
            [this, guids, paths] { emit exportPackage(guids, paths); });
    connect(menu->addAction(tr("Batch Rename")), &QAction::triggered, this, &Browser::batchRenameRequest);
    return menu;
}

void Browser::addCreateMenu(QMenu *menu, View view)
{
    QMenu *create = menu->addMenu(tr("Create"));
    auto *holder = new CreateMenuContextHolder(current_folder_, create);
    KorvaneEditor::AssetCreatorRegistry::extendMenu(new KorvaneEditor::QtMenu(create), &holder->context);
    emit createMenuFilled(current_folder_, create, view);
}

void Browser::onContextMenuRequested(View view, const QPoint &pos)
{
    emit interacted();
    QAbstractItemView *source = view == FolderTree ? static_cast<QAbstractItemView *>(folder_view_) : asset_view_;
    QMenu *menu = createContextMenu(view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(source->viewport()->mapToGlobal(pos));
}

void Browser::rebuild()
{
    const QSet<KGUID> added = std::exchange(added_, {});
    QSet<KGUID> kept;
    for (const KGUID &guid : selectedAssets())
        kept.insert(guid);
    {
        // What the user had comes back silently: the editor's selection may have moved on
        // meanwhile, and a rebuild is no use of this browser.
        const QSignalBlocker folder_blocker(folder_view_->selectionModel());
        const QSignalBlocker asset_blocker(asset_view_->selectionModel());
        rebuildFolders();
        if (!folderItem(current_folder_))
            current_folder_ = root_;
        rebuildAssets();
        selectAssets(kept);
    }
    // New assets are what the user just made: they become the selection.
    if (!added.isEmpty())
        selectAssets(added);
}

void Browser::rebuildFolders()
{
    Korvane::Vector<FileInfo> dirs = manager_.dirs();
    std::sort(dirs.begin(), dirs.end(), [](const FileInfo &a, const FileInfo &b) { return a.filePath() < b.filePath(); });

    // Sorted paths put every parent before its children.
    QHash<QString, QStandardItem *> items;
    const auto makeItem = [this, &items](const QString &path) {
        auto *item = new QStandardItem(QFileInfo(path).fileName());
        item->setData(path, PathRole);
        item->setIcon(dir_icons_.folder(isCorePath(path), manager_.assetGUIDsForDirectory(path).empty()));
        items.insert(path, item);
        return item;
    };
    folder_model_->clear();
    folder_model_->appendRow(makeItem(root_));
    for (const FileInfo &dir : dirs) {
        if (!isShownFolder(dir, root_))
            continue;
        if (QStandardItem *parent = items.value(parentPath(dir.filePath())))
            parent->appendRow(makeItem(dir.filePath()));
    }
    folder_view_->expand(folder_model_->index(0, 0));
    if (QStandardItem *current = items.value(current_folder_))
        folder_view_->setCurrentIndex(current->index());

    // A folder shows as empty only without assets and without subfolders.
    for (QStandardItem *item : qAsConst(items)) {
        if (item->rowCount() > 0)
            item->setIcon(dir_icons_.folder(isCorePath(item->data(PathRole).toString()), false));
    }
}

void Browser::rebuildAssets()
{
    std::vector<QStandardItem *> items;
    for (const KGUID &guid : manager_.assetGUIDsForDirectory(current_folder_)) {
        if (!manager_.asset(guid).isHidden()) {
            if (QStandardItem *item = makeAssetItem(manager_, guid))
                items.push_back(item);
        }
    }
    std::sort(items.begin(), items.end(), [](const QStandardItem *a, const QStandardItem *b) { return a->text() < b->text(); });
    asset_model_->clear();
    for (QStandardItem *item : items)
        asset_model_->appendRow(item);
}

QStandardItem *Browser::folderItem(const QString &path) const
{
    const QString wanted = path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
    const QModelIndexList found = folder_model_->match(folder_model_->index(0, 0), PathRole, wanted, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : folder_model_->itemFromIndex(found.first());
}

bool Browser::isCorePath(const QString &path) const
{
    return isCoreFolder(root_, path);
}

void Browser::selectAssets(const QSet<KGUID> &guids)
{
    QItemSelection selection;
    for (int row = 0; row < asset_model_->rowCount(); ++row) {
        const QModelIndex index = asset_model_->index(row, 0);
        if (guids.contains(index.data(GuidRole).value<KGUID>()))
            selection.select(index, index);
    }
    if (selection.isEmpty())
        return;
    asset_view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

} // namespace as

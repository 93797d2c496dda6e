/*
 * Builds the window for importing a package: a checkable tree of the package's assets and files,
 * grouped into folder rows by path. While the tree is filled, each entry is judged once: rows that
 * cannot be imported become defective rows with a note, editor plug-ins start unchecked, and
 * importable rows are mapped to their package index in entries_. Checks the user makes are tracked
 * in user_checked_. While dependencies are forced, every row that a user row needs, directly or
 * through others, is checked and locked. Folder checks are then derived from the rows below. The
 * import button emits the package indexes of the checked importable rows.
 */
#include <packages/ui/ImportPackageWindow.h>

#include <packages/Package.h>
#include <packages/PackageImporter.h>
#include <packages/PackagePaths.h>
#include <packages/model/ModelUtils.h>

#include <editor_core/asset_browser/Model.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetStorageState.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/fs/VolumeInfo.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/models/TreeModel.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/widgets/ClickableLabel.h>
#include <editor_core/widgets/TreeItemView.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneString.h>

#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <numeric>

namespace pkg {

namespace {

// The engine version this editor carries.
const QString EngineVersion = QStringLiteral("2.19.0.3");
const QString MetaDir = QStringLiteral(".zpackages_meta");

QString sizeText(uint64_t size)
{
    return QString::fromUtf8(Korvane::String::memory(size).get());
}

// The key of a row's folder: its directory part without the trailing "/"; "" at the top.
QString dirKey(const QString &path)
{
    // Example: "a/b/c.png" gives "a/b", and "a/b" gives "a". "c.png" gives "", the key of the
    // root. getDirItem relies on repeated calls ending at that key.
    const QStringRef dir = core::getDirectoryPathRef(path);
    return dir.isEmpty() ? QString() : dir.left(dir.size() - 1).toString();
}

// Only the metadata folder itself and what lies below it are always included.
bool isMetaDir(const QString &key)
{
    // The "/" keeps a sibling whose name merely begins with the folder's name from matching.
    return key == MetaDir || key.startsWith(MetaDir + QLatin1Char('/'));
}

// Folder parts compared without case first, so that a folder's own rows come before its
// subfolders; then the whole paths without case.
void sortByPath(QVector<int> &order, const std::function<QString(int)> &path_of)
{
    // Example: "a/z.png" sorts before "a/b/c.png", because the folder part "a/" is less than
    // "a/b/". path_of is called on every comparison, so the paths are rebuilt each time.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const QString path_a = path_of(a);
        const QString path_b = path_of(b);
        const int dirs
            = core::getDirectoryPathRef(path_a).compare(core::getDirectoryPathRef(path_b), Qt::CaseInsensitive);
        if (dirs != 0)
            return dirs < 0;
        return QString::compare(path_a, path_b, Qt::CaseInsensitive) < 0;
    });
}

// Package indexes 0..count-1. The sort reorders these indexes, so each row keeps its own entry
// number.
QVector<int> indexOrder(int count)
{
    QVector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// A plain file that the editor would load as a plug-in at its next start: imported only when
// the user checks it.
class PluginFileModelItem : public WarningAssetModelItem
{
public:
    PluginFileModelItem(const QString &path, IconProvider icon_provider, uint64_t size, QString tool_tip)
        : WarningAssetModelItem(path, std::move(icon_provider), Korvane::KGUID(), size, false)
        , tool_tip_(std::move(tool_tip))
    {
    }

    QVariant data(int column, int role) const override
    {
        // Only the tool tip is replaced; the note and everything else come from the base row.
        if (role == Qt::ToolTipRole)
            return tool_tip_;
        return WarningAssetModelItem::data(column, role);
    }

private:
    QString tool_tip_;
};

int effectiveState(const QModelIndex &index)
{
    return index.data(StateRole).toInt();
}

} // namespace

// A row that reports size 0 is passed over by check changes, by dependency building, and by folder
// validation.
bool hasNoSize(const QModelIndex &index)
{
    return index.data(SizeRole).toULongLong() == 0;
}

ImportPackageWindow::ImportPackageWindow(as::AssetManager *asset_manager, Thumbnails *thumbnails, Package *package,
                                         const QString &name, QWidget *parent)
    : QWidget(parent)
    , asset_manager_(asset_manager)
    , thumbnails_(thumbnails)
    , package_(package)
    , folder_icon_(QStringLiteral(":/images/assets/folder.png"))
    , file_folder_icon_(QStringLiteral(":/images/assets/folder_coral.png"))
{
    setWindowFlags(Qt::Dialog);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Import Package (%1)").arg(name));
    setWindowIcon(QIcon(QStringLiteral(":/images/assets/package.png")));
    setObjectName(QStringLiteral("ImportPackage"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // createModel fills asset_items_, which buildDependencies reads, so this order is required.
    createModel();
    buildDependencies();
    setCheckStateRecursive(*model_, rootIndex(), Qt::Checked);
    // Editor plug-ins run code at the next start: they wait for their own click.
    for (const core::TreeItem *item : qAsConst(plugin_items_))
        model_->setData(model_->indexForItem(item), int(Qt::Unchecked), Qt::CheckStateRole);
    user_checked_.reserve(direct_dependencies_.size());
    // Every row still checked at this point becomes a user row, so plug-ins start outside
    // user_checked_.
    forEachCheckedItem(*model_, rootIndex(), [this](const QModelIndex &index) {
        if (isItemIndex(index))
            user_checked_.insert(index);
        return true;
    });
    validateTree(rootIndex());
    // Connected only after the setup's own check writes, so those writes do not pass through
    // onDataChanged.
    connect(model_, &QAbstractItemModel::dataChanged, this, &ImportPackageWindow::onDataChanged);

    auto *layout = new QVBoxLayout(this);
    createWarningLabel();
    layout->addWidget(warning_, 0);
    updateVersionWarning();
    createTreeView();
    layout->addWidget(view_, 1);
    createErrorLabel();
    layout->addWidget(error_label_, 0);
    layout->addLayout(createBottomLayout(), 0);
    updateSizeInfo();

    view_->expandAll();
    resize(800, 400);
}

ImportPackageWindow::~ImportPackageWindow() = default;

QModelIndex ImportPackageWindow::rootIndex() const
{
    return model_->indexForItem(model_->rootItem());
}

void ImportPackageWindow::createModel()
{
    // The provider captures this window. The root folder gets an empty provider because it is
    // never shown.
    const IconProvider icon_provider = [this](const QModelIndex &index) { return itemIcon(index); };
    model_ = new core::TreeModel(new DirModelItem(QString(), IconProvider()), this);
    const as::AssetStorageState state = asset_manager_->getAssetStorageState();
    fillTree(state, icon_provider);
}

void ImportPackageWindow::fillTree(const as::AssetStorageState &state, const IconProvider &icon_provider)
{
    dir_items_.reserve(package_->getNumAssets() + 1);
    // The "" key maps to the root, so getDirItem's climb up the folders always stops there.
    dir_items_.insert(QString(), model_->rootItem());

    // Indexed by package asset index, not by tree order; buildDependencies reads it in that order.
    asset_items_.resize(package_->getNumAssets());
    QVector<int> assets = indexOrder(package_->getNumAssets());
    sortByPath(assets, [this](int i) { return package_->getAssetPath(i); });
    for (int i : qAsConst(assets)) {
        const QString &path = package_->getAssetPath(i);
        ModelItem *row = makeAssetRow(i, state, icon_provider);
        asset_items_[i] = row;
        // A refused path has no place in the project's folders.
        core::TreeItem *parent = isSafeAssetPath(path) ? getDirItem(dirKey(path), false, icon_provider)
                                                       : model_->rootItem();
        parent->pushBack(row);
    }

    QVector<int> files = indexOrder(package_->getNumFiles());
    sortByPath(files, [this](int k) { return QString::fromUtf8(package_->getFilePath(k)); });
    const QString project_path = fs::getProjectPath();
    for (int k : qAsConst(files)) {
        const QString path = QString::fromUtf8(package_->getFilePath(k));
        ModelItem *row = makeFileRow(k, project_path, icon_provider);
        const QString key = dirKey(path);
        core::TreeItem *parent = isSafeRelativePath(path) ? getDirItem(key, isMetaDir(key), icon_provider)
                                                          : model_->rootItem();
        parent->pushBack(row);
    }
    // The folder lookup is needed only while filling, so it is dropped afterwards.
    dir_items_.clear();
}

ModelItem *ImportPackageWindow::makeAssetRow(int index, const as::AssetStorageState &state,
                                             const IconProvider &icon_provider)
{
    const QString &path = package_->getAssetPath(index);
    const Korvane::KGUID &guid = package_->getAssetGUID(index);
    if (!isSafeAssetPath(path)) {
        auto *row = new DefectiveAssetModelItem(path, icon_provider, guid, false);
        row->setNote(unsafePathNote(path));
        return row;
    }
    // The status compares the package entry with the project's current asset storage.
    const AssetImportStatus status = getAssetImportStatus(*package_, index, state);
    using Kind = AssetImportStatus::Kind;
    QString refusal;
    switch (status.kind) {
    case Kind::Ok: {
        auto *row = new AssetModelItem(path, icon_provider, guid, package_->getAssetSize(index), false);
        // Only importable rows get an entry. Rows without one are skipped by collectCheckedIndexes
        // and hasImportable, whatever their check.
        entries_.insert(row, {index, true});
        return row;
    }
    case Kind::Renamed: {
        auto *row = new WarningAssetModelItem(path, icon_provider, guid, package_->getAssetSize(index), false);
        row->setNote(
            tr("will be renamed as '%1' to resolve name collision.").arg(core::getBasename(status.target_path)));
        entries_.insert(row, {index, true});
        return row;
    }
    case Kind::AssetGuidExists:
        refusal = tr("The same asset is found in the project.");
        break;
    case Kind::SourceRuntimeGuidExists:
        refusal = tr("Asset with the same Source Runtime GUID is found in the project.");
        break;
    case Kind::NestedRuntimeGuidExists:
        refusal = tr("Asset with the same Runtime GUID is found in the project.");
        break;
    case Kind::ReadOnlyTarget:
        refusal = tr("The specified target mount point is read-only.");
        break;
    case Kind::LinkedOutTarget:
        refusal = tr("%1 is a link that leads out of the data folder.").arg(fs::relProjectPath(status.link));
        break;
    // Any other kind asserts, and still falls through to a defective row.
    default:
        KORVANE_ASSERT_MSG(false, "It must not happen.");
    }
    auto *row = new DefectiveAssetModelItem(path, icon_provider, guid, false);
    row->setNote(refusal);
    return row;
}

ModelItem *ImportPackageWindow::makeFileRow(int index, const QString &project_path, const IconProvider &icon_provider)
{
    const QString path = QString::fromUtf8(package_->getFilePath(index));
    // A file is refused when its path is unsafe or when something already exists at the project
    // path joined with it.
    if (!isSafeRelativePath(path) || QFile::exists(project_path + path)) {
        auto *row = new DefectiveAssetModelItem(path, icon_provider, Korvane::KGUID(), false);
        row->setNote(isSafeRelativePath(path) ? tr("File already exists") : unsafePathNote(path));
        return row;
    }
    const uint64_t size = package_->getFileSize(index);
    ModelItem *row = nullptr;
    // The plug-in test looks at the file's place inside the project, not at its package path.
    if (isEditorPluginPath(project_path + path)) {
        auto *plugin = new PluginFileModelItem(
            path, icon_provider, size,
            tr("An editor plug-in runs code when the editor starts. It is imported only when you check it yourself."));
        plugin->setNote(tr("editor plug-in: runs code when the editor starts"));
        // Read by the constructor, to uncheck these rows, and by collectCheckChanges, to keep
        // folder clicks off them.
        plugin_items_.insert(plugin);
        row = plugin;
    } else {
        row = new AssetModelItem(path, icon_provider, Korvane::KGUID(), size, false);
        // Files under the metadata folder are marked always included.
        row->setAlwaysIncluded(isMetaDir(dirKey(path)));
    }
    entries_.insert(row, {index, false});
    return row;
}

QString ImportPackageWindow::unsafePathNote(const QString &path)
{
    return isWithinPathLimits(path) ? tr("The path is not inside the project.") : tr("The path is too long.");
}

// Example: key "a/b/c" with only "a" known. The climb collects "a/b/c" and "a/b" and stops at "a".
// The second loop then makes "a/b" under "a", then "a/b/c" under that. This needs the "" entry for
// the root, which fillTree inserts first.
core::TreeItem *ImportPackageWindow::getDirItem(const QString &key, bool always_included,
                                                const IconProvider &icon_provider)
{
    // The missing folders from the deepest up, then made from the top down: a loop, as a path
    // may name many folders.
    QStringList missing;
    QString parent_key = key;
    core::TreeItem *parent = nullptr;
    while (!(parent = dir_items_.value(parent_key))) {
        missing.append(parent_key);
        parent_key = dirKey(parent_key);
    }
    for (auto it = missing.crbegin(); it != missing.crend(); ++it) {
        auto *dir = new DirModelItem(*it, icon_provider);
        dir->setAlwaysIncluded(always_included);
        parent->pushBack(dir);
        dir_items_.insert(*it, dir);
        parent = dir;
    }
    return parent;
}

QIcon ImportPackageWindow::itemIcon(const QModelIndex &index) const
{
    const QString path = index.data(PathRole).toString();
    // Paths without a leading "/" are plain files: their rows get no icon, and their folders get
    // the coral folder icon.
    if (!path.startsWith(QLatin1Char('/')))
        return isItemIndex(index) ? QIcon() : file_folder_icon_;
    if (isItemIndex(index))
        return thumbnails_ ? thumbnails_->getTypedIcon(core::getExtensionLowercase(path)) : QIcon();
    // A folder takes the icon that the asset browser shows for the same folder. Failing that, it
    // takes its parent's icon, so the lookup climbs until the top, where the plain folder icon is
    // used.
    if (depr::g.asset_presenter) {
        const QModelIndex browser_index
            = depr::g.asset_presenter->getModel()->indexByPath(fs::virtualPathAsAbsolute(path));
        if (browser_index.isValid())
            return browser_index.data(Qt::DecorationRole).value<QIcon>();
    }
    if (index.parent().isValid())
        return index.parent().data(Qt::DecorationRole).value<QIcon>();
    return folder_icon_;
}

void ImportPackageWindow::createWarningLabel()
{
    warning_ = new QLabel(this);
    warning_->hide();
    warning_->setWordWrap(true);
    warning_->setStyleSheet(QStringLiteral("QLabel { background: transparent; color :rgb(232, 219, 76); }"));
}

void ImportPackageWindow::createErrorLabel()
{
    error_label_ = new QLabel(this);
    error_label_->hide();
    error_label_->setWordWrap(true);
    error_label_->setStyleSheet(QStringLiteral("QLabel { background: transparent; color :rgb(255, 124, 124); }"));
}

void ImportPackageWindow::createTreeView()
{
    // Made without a parent; adding it to the window's layout gives it one.
    view_ = new TreeItemView();
    view_->setMinimumSize(0, 80);
    // One selected row at most, which treeSelectionChanged relies on when it reads the first one.
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setHeaderHidden(true);
    view_->setModel(model_);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ImportPackageWindow::treeSelectionChanged);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { showContextMenu(view_->mapToGlobal(pos)); });
}

QLayout *ImportPackageWindow::createBottomLayout()
{
    auto *layout = new QHBoxLayout();
    dependencies_check_box_ = new QCheckBox();
    dependencies_check_box_->setToolTip(
        tr("<p>Import all dependent assets for the ones that are selected (a texture used by a material, materials "
           "assigned to an object, etc.).</p><p><b>Notice: </b> <em>such assets are marked green in the "
           "list</em>.</p>"));
    // clicked fires on user clicks only. The label changes the box in code, so it calls the
    // handler itself.
    connect(dependencies_check_box_, &QCheckBox::clicked, this, &ImportPackageWindow::forceDependenciesToggled);
    layout->addWidget(dependencies_check_box_, 0, Qt::AlignLeft);

    auto *label = new ClickableLabel(nullptr, Qt::WindowFlags());
    label->setText(tr("Force Import <span style=\"color: %1;\">Dependencies</span>")
                       .arg(QColor(QStringLiteral("#93D73B")).name()));
    label->setToolTip(dependencies_check_box_->toolTip());
    connect(label, &ClickableLabel::clicked, this, [this] {
        dependencies_check_box_->setChecked(!dependencies_check_box_->isChecked());
        forceDependenciesToggled();
    });
    layout->addWidget(label, 0, Qt::AlignLeft);

    size_label_ = new QLabel();
    size_label_->setToolTip(tr("Total size of all assets to be imported from the package."));
    layout->addWidget(size_label_, 1, Qt::AlignHCenter);

    import_button_ = new QPushButton(tr("Import Package"));
    import_button_->setToolTip(tr("Import selected assets from the package."));
    connect(import_button_, &QPushButton::clicked, this, &ImportPackageWindow::importClicked);
    // The minimum width is the text's width plus 20 pixels.
    core::setButtonMinWidth(import_button_, core::calculateTextWidth(import_button_) + 20);
    layout->addWidget(import_button_, 1, Qt::AlignRight);
    return layout;
}

void ImportPackageWindow::updateSizeInfo()
{
    // Brings the box back in line with the flag after any change.
    dependencies_check_box_->setChecked(force_dependencies_);
    const uint64_t size = checkedSize(*model_, rootIndex());
    size_label_->setText(tr("Selected assets size: %1").arg(sizeText(size)));

    const core::VolumeInfo volume = core::volumeInfo(fs::getProjectPath());
    // Example: with 5 GiB checked and 3 GiB free, the error shows the 3 GiB and the button turns
    // off. A volume that is not ready, is read-only, or reports negative space counts as unusable.
    const bool usable = volume.valid && volume.ready && !volume.read_only && volume.bytes_available >= 0;
    const uint64_t available = usable ? uint64_t(volume.bytes_available) : 0;
    const bool fits = usable && size <= available;
    if (!usable)
        error_label_->setText(tr("The project's disk is not ready for operation."));
    else if (!fits)
        error_label_->setText(tr("Not enough disk space. Available space: %1.").arg(sizeText(available)));
    error_label_->setVisible(!fits);
    // Besides the space check, the button needs at least one checked row that has a package entry.
    import_button_->setEnabled(fits && hasImportable());
}

void ImportPackageWindow::updateVersionWarning()
{
    // Needs warning_ to exist, so the constructor calls this only after createWarningLabel.
    KORVANE_ASSERT_MSG(package_ && warning_, "package_ && warning_");
    const QString version = package_->getAssetVersion();
    // A package without a version keeps the warning hidden.
    if (version.isEmpty())
        return;
    // Builds of one release share everything before the last "."; a version without one is
    // compared whole.
    const auto release = [](const QString &text) {
        const int dot = text.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? text : text.left(dot);
    };
    warning_->setVisible(release(version) != release(EngineVersion));
    // The package's version is escaped because the label renders rich text.
    warning_->setText(QStringLiteral("<p>Version of assets contained in this package does not match the current Engine "
                                     "version.</p><p>Version of assets: \"%1\". Current Engine version: \"%2\".</p>")
                          .arg(version.toHtmlEscaped(), EngineVersion));
}

void ImportPackageWindow::treeSelectionChanged()
{
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const Korvane::KGUID guid = itemGuid(selected.first());
    if (!guid.isValid())
        return;
    Korvane::KGUID project_guid = guid;
    // A package GUID the project does not know is looked up by the row's path instead.
    if (asset_manager_->asset(guid).isNull()) {
        const QString path = fs::virtualPathAsAbsolute(selected.first().data(PathRole).toString());
        project_guid = asset_manager_->asset(path).getGUID();
    }
    if (!project_guid.isValid())
        return;
    Korvane::Vector<Korvane::KGUID> guids;
    guids.append(project_guid);
    // Selects the matching project asset in the editor. The package itself is never changed here.
    KorvaneEditor::SelectionAction::applySelection(KorvaneEditor::SelectorGUIDs::createRuntimesSelector(guids));
}

void ImportPackageWindow::showContextMenu(const QPoint &global_pos)
{
    QMenu menu;
    // The root is a folder, so plug-ins stay unchecked; only their own clicks check them.
    menu.addAction(tr("Enable All"), this, [this] {
        setItemChecked(rootIndex(), Qt::Checked);
        view_->expandAll();
    });
    menu.addAction(tr("Disable All"), this, [this] {
        setItemChecked(rootIndex(), Qt::Unchecked);
        view_->expandAll();
    });
    menu.addSeparator();
    menu.addAction(tr("Expand All"), view_, &QTreeView::expandAll);
    menu.addAction(tr("Collapse All"), view_, &QTreeView::collapseAll);
    menu.exec(global_pos);
}

void ImportPackageWindow::buildDependencies()
{
    const int count = package_->getNumAssets();
    // An asset is found by any of its GUIDs. Each asset keeps its own row: in a damaged package
    // another asset may claim the same asset GUID, and its row must not stand in for this one's.
    QVector<QModelIndex> asset_rows(count);
    // Maps every GUID of an asset to its row. On a duplicate GUID, the later asset's row replaces
    // the earlier one here.
    QHash<Korvane::KGUID, QModelIndex> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QModelIndex row = model_->indexForItem(asset_items_[i]);
        asset_rows[i] = row;
        const auto add = [&rows, &row](const Korvane::KGUID &guid) {
            if (guid.isValid())
                rows.insert(guid, row);
        };
        add(package_->getAssetGUID(i));
        add(package_->getSourceRuntimeGUID(i));
        for (const Korvane::KGUID &descendant : package_->getDescendants(i))
            add(descendant);
    }

    direct_dependencies_.reserve(count);
    for (int j = 0; j < count; ++j) {
        const QModelIndex &row = asset_rows[j];
        // Taking the slot creates an entry, even an empty list for zero-size rows, before they are
        // skipped.
        QVector<QModelIndex> &list = direct_dependencies_[row];
        if (hasNoSize(row))
            continue;
        // An asset's own GUIDs never count as dependencies, so no row depends on itself.
        QSet<Korvane::KGUID> own{package_->getAssetGUID(j), package_->getSourceRuntimeGUID(j)};
        for (const Korvane::KGUID &descendant : package_->getDescendants(j))
            own.insert(descendant);
        const auto append = [&](const Korvane::KGUID &guid) {
            if (own.contains(guid))
                return;
            const QModelIndex found = rows.value(guid);
            if (found.isValid())
                list.append(found);
        };
        for (const Korvane::KGUID &used : package_->getUsedGUIDs(j))
            append(used);
        // A valid parent GUID also counts as a dependency.
        if (package_->getParentGUID(j).isValid())
            append(package_->getParentGUID(j));
        list.squeeze();
    }
}

// Walks the direct dependency lists from every user row, depth first. The needed set stops cycles:
// with A checked and A→B→C→A, the result is {B, C, A}, and each row is visited once.
QSet<QModelIndex> ImportPackageWindow::neededRows() const
{
    QSet<QModelIndex> needed;
    QVector<QModelIndex> stack;
    for (const QModelIndex &row : user_checked_)
        stack += direct_dependencies_.value(row);
    while (!stack.isEmpty()) {
        const QModelIndex next = stack.takeLast();
        if (needed.contains(next))
            continue;
        needed.insert(next);
        stack += direct_dependencies_.value(next);
    }
    return needed;
}

// Rows that left the needed set are unlocked unless the user owns them; rows that joined it are
// locked unless the user owns them.
void ImportPackageWindow::updateForcedRows()
{
    const QSet<QModelIndex> needed = neededRows();
    for (const QModelIndex &row : qAsConst(needed_)) {
        if (!needed.contains(row) && !user_checked_.contains(row))
            unforceItem(row);
    }
    for (const QModelIndex &row : needed) {
        if (!user_checked_.contains(row))
            forceItem(row);
    }
    needed_ = needed;
}

// The view has already written the new check. It is undone in the model under updating_, then
// applied again through setItemChecked, so the user-row rules decide what the click does.
void ImportPackageWindow::onDataChanged(const QModelIndex &top_left, const QModelIndex &bottom_right,
                                        const QVector<int> &roles)
{
    if (updating_ || !roles.contains(Qt::CheckStateRole))
        return;
    // A check click is expected to change exactly one cell.
    KORVANE_ASSERT_MSG(top_left == bottom_right, "top_left == bottom_right");
    const int state = effectiveState(top_left);
    {
        const QScopedValueRollback<bool> updating(updating_, true);
        model_->setData(top_left, int(state == Qt::Checked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
    }
    setItemChecked(top_left, state);
}

void ImportPackageWindow::setItemChecked(const QModelIndex &index, int state)
{
    // Held for the whole update, so the check writes made below do not re-enter onDataChanged.
    const QScopedValueRollback<bool> updating(updating_, true);
    collectCheckChanges(index, state, false);
    if (force_dependencies_)
        updateForcedRows();
    validateTree(rootIndex());
    updateSizeInfo();
}

// Membership in the user's rows, not the row's check, decides: a forced row that the user
// checks becomes the user's and keeps its forced marks.
void ImportPackageWindow::collectCheckChanges(const QModelIndex &index, int state, bool by_folder)
{
    if (!isItemIndex(index)) {
        const int rows = model_->rowCount(index);
        // A folder hands the click to every row below it, marked as a folder click.
        for (int i = 0; i < rows; ++i)
            collectCheckChanges(model_->index(i, 0, index), state, true);
        return;
    }
    // Zero-size rows never change their check.
    if (hasNoSize(index))
        return;
    const bool in = user_checked_.contains(index);
    if (state == Qt::Checked) {
        // A plug-in is checked by its own click only.
        if (in || (by_folder && plugin_items_.contains(model_->itemForIndex(index))))
            return;
        model_->setData(index, int(Qt::Checked), Qt::CheckStateRole);
        user_checked_.insert(index);
    } else if (in) {
        model_->setData(index, state, Qt::CheckStateRole);
        user_checked_.remove(index);
    }
}

void ImportPackageWindow::forceItem(const QModelIndex &row)
{
    // Forcing marks the row as a dependency, locks it, and checks it. unforceItem undoes all three
    // and unchecks the row.
    model_->setData(row, true, DependencyRole);
    model_->setData(row, false, CheckableRole);
    model_->setData(row, int(Qt::Checked), Qt::CheckStateRole);
}

void ImportPackageWindow::unforceItem(const QModelIndex &row)
{
    model_->setData(row, false, DependencyRole);
    model_->setData(row, true, CheckableRole);
    model_->setData(row, int(Qt::Unchecked), Qt::CheckStateRole);
}

void ImportPackageWindow::forceDependenciesToggled()
{
    const bool on = dependencies_check_box_->isChecked();
    // The box and the label can both reach this, so an unchanged value does nothing.
    if (on == force_dependencies_)
        return;
    const QScopedValueRollback<bool> updating(updating_, true);
    force_dependencies_ = on;
    if (on) {
        updateForcedRows();
    } else {
        // With forcing off, every checked row the user does not own is unlocked and unchecked.
        forEachCheckedItem(*model_, rootIndex(), [this](const QModelIndex &index) {
            if (!user_checked_.contains(index))
                unforceItem(index);
            return true;
        });
        needed_.clear();
    }
    validateTree(rootIndex());
    updateSizeInfo();
}

ImportPackageWindow::Summary ImportPackageWindow::validateTree(const QModelIndex &parent)
{
    // Children add to the result one by one: a folder counts as checked when any counted row below
    // it is checked, and as a dependency when any row below it is one.
    Summary summary;
    int skipped = 0;
    const int rows = model_->rowCount(parent);
    for (int i = 0; i < rows; ++i) {
        const QModelIndex child = model_->index(i, 0, parent);
        Summary found;
        if (!isItemIndex(child)) {
            found = validateTree(child);
            // A folder is never partly checked; the assert below keeps every state to Checked or
            // Unchecked.
            model_->setData(child, int(found.state != Qt::Unchecked ? Qt::Checked : Qt::Unchecked),
                            Qt::CheckStateRole);
            model_->setData(child, found.dependency, DependencyRole);
            // A folder can be clicked only when it holds no forced row and is not empty.
            model_->setData(child, !(found.dependency || found.empty), CheckableRole);
        } else if (hasNoSize(child)) {
            ++skipped;
            continue;
        } else {
            found = {effectiveState(child), child.data(DependencyRole).toBool(), false};
        }
        KORVANE_ASSERT_MSG(found.state == Qt::Checked || found.state == Qt::Unchecked,
                           "temp.checkstate == Qt::Checked || temp.checkstate == Qt::Unchecked");
        summary.state |= found.state;
        summary.dependency = summary.dependency || found.dependency;
        summary.empty = summary.empty && found.empty;
    }
    // When every child is a zero-size row, or there are no children, the folder counts as empty
    // and not a dependency. Example: two children, both of size 0, give skipped == rows == 2.
    if (skipped == rows)
        summary = {summary.state, false, true};
    return summary;
}

void ImportPackageWindow::collectCheckedIndexes(Korvane::Vector<int> &assets, Korvane::Vector<int> &files) const
{
    // Each row stands for its own package entry, so entries that share a path stay apart.
    forEachCheckedItem(*model_, rootIndex(), [&](const QModelIndex &index) {
        // Folders and defective rows have no entry and are skipped here.
        const auto entry = entries_.constFind(model_->itemForIndex(index));
        if (entry != entries_.cend())
            (entry->asset ? assets : files).append(entry->index);
        return true;
    });
}

bool ImportPackageWindow::hasImportable() const
{
    // A callback returning true keeps the walk going; the walk stops at the first checked row that
    // has an entry, which makes the result true.
    return !forEachCheckedItem(*model_, rootIndex(), [this](const QModelIndex &index) {
        return !entries_.contains(model_->itemForIndex(index));
    });
}

void ImportPackageWindow::importClicked()
{
    Korvane::Vector<int> assets;
    Korvane::Vector<int> files;
    collectCheckedIndexes(assets, files);
    // Only package indexes leave the window; the import itself is left to whoever receives the
    // signal.
    emit importAssets(assets, files);
}

} // namespace pkg

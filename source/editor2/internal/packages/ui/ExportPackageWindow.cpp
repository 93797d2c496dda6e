/*
 * Builds and drives the export package dialog. A TreeModel of folders, assets and plain files sits
 * under a DependenciesProxyModel, which is what the view shows. Check changes come back from the
 * proxy through itemDataChanged, which spreads them down and up under the updating_ guard; several
 * bulk changes set that guard themselves. The DepGraph rebuilds or clears the tree through
 * signals, and the thumbnail provider fills asset icons. The window's actions only emit signals
 * carrying the chosen path and items. presetData and applyPreset turn the checks, the dependency
 * option and folder expansion into a preset::Data and back.
 */
#include <packages/ui/ExportPackageWindow.h>

#include <packages/DepGraph.h>
#include <packages/EngineText.h>
#include <packages/model/DependenciesProxyModel.h>
#include <packages/model/ModelUtils.h>
#include <packages/preset/PresetData.h>

#include <editor_core/assets/AssetTypes.h>
#include <editor_core/dialogs/PathDialogs.h>
#include <editor_core/models/TreeModel.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/widgets/ClickableLabel.h>
#include <editor_core/widgets/HelpButton.h>
#include <editor_core/widgets/Styles.h>
#include <editor_core/widgets/TreeItemView.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace pkg {

namespace {

// File extension used both in the preset dialogs' filters and as the save dialog's default suffix.
constexpr char PresetExtension[] = "zpackagepreset";
// Used here only to colour the word Dependencies in the option's label.
constexpr char DependencyColour[] = "#93D73B";

// Makes a fixed 16 by 16 icon button for the collapse and expand controls.
QToolButton *createViewButton(const QString &tooltip, const QString &icon_path)
{
    auto *button = new QToolButton();
    button->setToolTip(tooltip);
    QIcon icon;
    icon.addFile(icon_path, QSize(), QIcon::Normal, QIcon::Off);
    button->setIcon(icon);
    button->setMinimumSize(16, 16);
    button->setMaximumSize(16, 16);
    return button;
}

} // namespace

ExportPackageWindow::ExportPackageWindow(as::AssetManager *asset_manager, DepGraph *dep_graph,
                                         ThumbnailProvider *thumbnail_provider, QWidget *parent)
    : QWidget(parent)
    , asset_manager_(asset_manager)
    , dep_graph_(dep_graph)
    , thumbnail_provider_(thumbnail_provider)
    , icon_provider_([this](const QModelIndex &index) { return itemIcon(index); })
{
    // The root item is a folder with an empty path; rows and folders are hung below it.
    model_ = new core::TreeModel(new DirModelItem(QString(), icon_provider_), this);
    proxy_ = new DependenciesProxyModel(this);
    proxy_->setSourceModel(model_);
    // Dependencies start shown; updateSelectionInfo copies this setting into the check box.
    proxy_->setShowDependencies(true);
    // Check clicks in the view land on the proxy, so its dataChanged is where they are picked up.
    connect(proxy_, &QAbstractItemModel::dataChanged, this, &ExportPackageWindow::itemDataChanged);

    setWindowFlags(Qt::Dialog);
    // The help-button hint is cleared after the Dialog flag is set, so it doesn't stay among the
    // flags.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Export Package"));
    setWindowIcon(QIcon(QStringLiteral(":/images/assets/package.png")));
    setObjectName(QStringLiteral("ExportPackage"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(600, 400);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(createSelectionRow());
    layout->addLayout(createOptionsRow());
    createTreeView();
    layout->addWidget(view_, 1);
    view_->expandAll();
    layout->addLayout(createExportRow());

    // Each graph change prunes and rebuilds the tree in place; a reset drops it entirely.
    connect(dep_graph_, &DepGraph::onChanged, this, &ExportPackageWindow::updateTree);
    connect(dep_graph_, &DepGraph::onReseted, this, &ExportPackageWindow::clearTree);
    if (thumbnail_provider_) {
        connect(thumbnail_provider_, &ThumbnailProvider::updateThumbnail, this,
                &ExportPackageWindow::onThumbnailUpdated);
        connect(thumbnail_provider_, &ThumbnailProvider::updateFailed, this, &ExportPackageWindow::onThumbnailFailed);
    }

    // This call comes last because updateTree ends in updateSelectionInfo, which reads the check
    // box, label and buttons created above.
    updateTree();
}

ExportPackageWindow::~ExportPackageWindow()
{
    dir_items_.destroy();
    file_items_.destroy();
    asset_items_.destroy();
    pending_icons_.destroy();
}

QLayout *ExportPackageWindow::createSelectionRow()
{
    auto *row = new QHBoxLayout();
    auto *assets_button = new QPushButton(QIcon(QStringLiteral(":/images/assets/folder.png")),
                                          tr("Add Files From Asset Browser"));
    auto *paths_button = new QPushButton(QIcon(QStringLiteral(":/images/assets/folder_coral.png")),
                                         tr("Add External Files"));
    for (QPushButton *button : {assets_button, paths_button}) {
        // Both buttons add the first button's icon width, their own text width and 14 pixels of
        // room.
        core::setButtonMinWidth(button, assets_button->iconSize().width() + core::calculateTextWidth(button) + 14);
        row->addWidget(button);
    }
    connect(assets_button, &QPushButton::pressed, this, &ExportPackageWindow::onSelectAssets);
    connect(paths_button, &QPushButton::pressed, this, &ExportPackageWindow::onSelectPaths);
    row->addStretch();
    row->addWidget(widgets::factory::createHelpButton(QStringLiteral("editor2/managing_packages/#export"), nullptr,
                                                      false));
    return row;
}

QLayout *ExportPackageWindow::createOptionsRow()
{
    auto *row = new QHBoxLayout();
    const QString tooltip =
        tr("<p>Include all dependent assets to the package (a texture used by a material, materials assigned to an "
           "object, etc.).</p><p><b>Notice: </b> <em>such assets are marked green in the list</em>.</p>");
    dependencies_check_box_ = new QCheckBox();
    dependencies_check_box_->setToolTip(tooltip);
    connect(dependencies_check_box_, &QCheckBox::clicked, this, &ExportPackageWindow::includeDependenciesClicked);
    row->addWidget(dependencies_check_box_);

    auto *label = new ClickableLabel(nullptr, Qt::WindowFlags());
    label->setText(tr("Include <span style=\"color: %1;\">Dependencies</span>")
                       .arg(QColor(QString::fromLatin1(DependencyColour)).name()));
    label->setToolTip(tooltip);
    connect(label, &ClickableLabel::clicked, this, [this] {
        // A change made here emits no `clicked`, so the handler runs by hand.
        dependencies_check_box_->setChecked(!dependencies_check_box_->isChecked());
        includeDependenciesClicked();
    });
    row->addWidget(label);
    row->addStretch();

    QToolButton *collapse =
        createViewButton(tr("<p>Collapse folders.</p>"), QStringLiteral(":/images/icon_hierarhy_close.png"));
    QToolButton *expand =
        createViewButton(tr("<p>Expand folders.</p>"), QStringLiteral(":/images/icon_hierarhy_open.png"));
    connect(collapse, &QToolButton::clicked, this, [this] { view_->collapseAll(); });
    connect(expand, &QToolButton::clicked, this, [this] { view_->expandAll(); });
    row->addWidget(collapse);
    row->addWidget(expand);

    load_preset_button_ = new QPushButton(tr("Load Preset"));
    save_preset_button_ = new QPushButton(tr("Save Preset"));
    for (QPushButton *button : {load_preset_button_, save_preset_button_}) {
        button->setMinimumWidth(core::calculateTextWidth(button) + 10);
        row->addWidget(button);
    }
    connect(load_preset_button_, &QPushButton::pressed, this, &ExportPackageWindow::loadPresetClicked);
    connect(save_preset_button_, &QPushButton::pressed, this, &ExportPackageWindow::savePresetClicked);
    return row;
}

void ExportPackageWindow::createTreeView()
{
    view_ = new TreeItemView();
    view_->setMinimumSize(0, 80);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setHeaderHidden(true);
    // The view shows the proxy, never the source model, so indexes from it must be mapped before
    // they are used in model_.
    view_->setModel(proxy_);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ExportPackageWindow::treeSelectionChanged);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the cursor, mapped from view coordinates to the screen.
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { showContextMenu(view_->mapToGlobal(pos)); });
}

QLayout *ExportPackageWindow::createExportRow()
{
    auto *row = new QHBoxLayout();
    size_label_ = new QLabel();
    size_label_->setToolTip(tr("Total size of all assets to be exported to the package."));
    row->addWidget(size_label_);
    row->addStretch();
    export_button_ = new QPushButton(tr("Export Package"));
    export_button_->setToolTip(tr("Export selected assets to the package."));
    export_button_->setMinimumWidth(core::calculateTextWidth(export_button_) + 20);
    export_button_->setStyleSheet(export_button_->styleSheet() + QString::fromLatin1(Styles::GREEN_BUTTON_STYLE));
    connect(export_button_, &QPushButton::clicked, this, &ExportPackageWindow::exportClicked);
    row->addWidget(export_button_);
    return row;
}

void ExportPackageWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // onClose is emitted after the base handling of the event.
    emit onClose();
}

QModelIndex ExportPackageWindow::proxyRoot() const
{
    // Gives the source root mapped into the proxy; the check walks start from it.
    return proxy_->mapFromSource(model_->indexForItem(model_->rootItem()));
}

QAbstractItemModel &ExportPackageWindow::shownRows() const
{
    // With dependencies shown, the walk runs on the full source model. Otherwise it runs on the
    // proxy, so rows the proxy leaves out count neither for size nor for checks.
    if (proxy_->showDependencies())
        return *model_;
    return *proxy_;
}

void ExportPackageWindow::exportClicked()
{
    const QModelIndex root = proxyRoot();
    Korvane::Vector<Korvane::KGUID> assets;
    Korvane::Vector<Korvane::String> files;
    forEachCheckedItem(*proxy_, root, [&assets, &files](const QModelIndex &index) {
        // Folders are passed over. Leaf rows with a valid guid export as assets, and the others as
        // plain files by their path.
        if (!isItemIndex(index))
            return true;
        const Korvane::KGUID guid = itemGuid(index);
        if (guid.isValid())
            assets.append(guid);
        else
            files.append(utf8(index.data(PathRole).toString()));
        return true;
    });

    const QString dir = QDir::homePath();
    const QStringList extensions = as::getRegisteredExtensions(25);
    // Without any registered extension no filter or default suffix can be built, so nothing
    // happens.
    SOFT_ASSERT_RETURN(!extensions.empty(), );
    const QString filter = tr("Package files (%1)").arg(QStringLiteral("*.") + extensions.join(QStringLiteral("*.")));
    // The size is summed before the dialog opens, from the same checked rows of the proxy.
    const uint64_t package_size = checkedSize(*proxy_, root);
    core::PathDialogs::saveFile(
        [&](const QString &path) {
            // An empty path means the dialog was dismissed, and nothing is emitted then.
            if (!path.isEmpty())
                emit onCreatePackage(path, assets, files, package_size);
        },
        tr("Save Package as"), dir, filter, {}, extensions.first());
}

void ExportPackageWindow::updateSelectionInfo()
{
    // The check box follows the proxy, so a change made by applyPreset or at start shows in it.
    dependencies_check_box_->setChecked(proxy_->showDependencies());
    // One walk gives what checkedSize and hasChecked would give in two.
    uint64_t size = 0;
    bool has_checked = false;
    forEachCheckedItem(shownRows(), proxyRoot(), [&size, &has_checked](const QModelIndex &index) {
        size += index.data(SizeRole).toULongLong();
        has_checked = has_checked || isItemIndex(index);
        return true;
    });
    // Export needs a checked file or asset row and a nonzero total; checked folders alone don't
    // enable it.
    export_button_->setEnabled(has_checked && size != 0);
    size_label_->setText(tr("Selected assets size: %1").arg(QString::fromUtf8(Korvane::String::memory(size).get())));
    // A preset can be saved once the tree has any row.
    save_preset_button_->setEnabled(model_->rootItem()->childCount() > 0);
}

void ExportPackageWindow::itemDataChanged(const QModelIndex &top_left, const QModelIndex &bottom_right,
                                          const QVector<int> &roles)
{
    // Changes made under the updating_ guard, and data changes that don't touch the check state,
    // such as icons, stop here.
    if (updating_ || !roles.contains(Qt::CheckStateRole))
        return;
    // Only a single cell is expected per notification, as a click on one check box gives.
    KORVANE_ASSERT_MSG(top_left == bottom_right, "top_left == bottom_right");
    const int state = top_left.data(Qt::CheckStateRole).toInt();
    {
        const QScopedValueRollback<bool> updating(updating_, true);
        // The new state goes down to every row below the clicked one, then the ancestors are
        // brought in line with their children. The guard stops these setData calls from coming
        // back here.
        setCheckStateRecursive(*proxy_, top_left, state);
        updateParentCheckState(*proxy_, top_left);
    }
    updateSelectionInfo();
}

void ExportPackageWindow::includeDependenciesClicked()
{
    // Changing the filter shows or hides dependency rows, after which the check states of what is
    // now shown are recomputed once under the guard.
    proxy_->setShowDependencies(dependencies_check_box_->isChecked());
    {
        const QScopedValueRollback<bool> updating(updating_, true);
        updateCheckStates(*proxy_, proxyRoot());
    }
    updateSelectionInfo();
}

void ExportPackageWindow::treeSelectionChanged()
{
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const Korvane::KGUID guid = itemGuid(selected.first());
    // Only assets go to the editor's selection; folders and plain files are ignored.
    if (!guid.isValid())
        return;
    Korvane::Vector<Korvane::KGUID> guids;
    guids.append(guid);
    KorvaneEditor::SelectionAction::applySelection(KorvaneEditor::SelectorGUIDs::createRuntimesSelector(guids));
}

void ExportPackageWindow::showContextMenu(const QPoint &global_pos)
{
    QMenu menu;
    menu.addAction(tr("Enable All"), this, [this] { setAllChecked(Qt::Checked); }, QKeySequence());
    menu.addAction(tr("Disable All"), this, [this] { setAllChecked(Qt::Unchecked); }, QKeySequence());
    menu.addSeparator();
    menu.addAction(tr("Expand All"), view_, &QTreeView::expandAll, QKeySequence());
    menu.addAction(tr("Collapse All"), view_, &QTreeView::collapseAll, QKeySequence());
    menu.exec(global_pos);
}

void ExportPackageWindow::loadPresetClicked()
{
    core::PathDialogs::openFile(
        [this](const QString &path) {
            // Loading is left to whoever handles onLoadPreset; a dismissed dialog emits nothing.
            if (!path.isEmpty())
                emit onLoadPreset(path);
        },
        tr("Load Package Preset"), QDir::homePath(), QStringLiteral("*.") + QLatin1String(PresetExtension));
}

void ExportPackageWindow::savePresetClicked()
{
    const QString extension = QLatin1String(PresetExtension);
    core::PathDialogs::saveFile(
        [this](const QString &path) {
            if (!path.isEmpty())
                emit onSavePreset(path);
        },
        tr("Save Package Preset as"), QDir::homePath(), tr("Package Preset files (*.%1)").arg(extension), {},
        extension);
}

bool ExportPackageWindow::isRowExpanded(core::TreeItem *item) const
{
    // The view holds proxy indexes, so the item's source index is mapped first.
    return view_->isExpanded(proxy_->mapFromSource(model_->indexForItem(item)));
}

preset::Data ExportPackageWindow::presetData() const
{
    // Records every row in the three maps, hidden dependency rows included, with the absolute
    // paths the tree and maps store.
    preset::Data data;
    data.version = preset::latestVersion();
    // include_dependencies comes from the check box, which updateSelectionInfo keeps in step with
    // the proxy.
    data.include_dependencies = dependencies_check_box_->checkState() == Qt::Checked;
    data.assets.reserve(asset_items_.size());
    data.files.reserve(file_items_.size());
    data.dirs.reserve(dir_items_.size());
    // A row counts as used when its StateRole reads true.
    const auto used = [](const core::TreeItem *item) { return item->data(0, StateRole).toBool(); };
    for (auto it = asset_items_.begin(); it != asset_items_.end(); ++it) {
        const core::TreeItem *item = it.value();
        preset::Data::AssetInfo info;
        info.guid = it.key();
        info.path = utf8(item->data(0, PathRole).toString());
        info.used = used(item);
        info.is_dependency = item->data(0, DependencyRole).toBool();
        data.assets.append(std::move(info));
    }
    for (auto it = file_items_.begin(); it != file_items_.end(); ++it) {
        preset::Data::FileInfo info;
        info.path = it.key();
        info.used = used(it.value());
        data.files.append(std::move(info));
    }
    for (auto it = dir_items_.begin(); it != dir_items_.end(); ++it) {
        preset::Data::DirInfo info;
        info.path = it.key();
        info.used = used(it.value());
        info.expanded = isRowExpanded(it.value());
        data.dirs.append(std::move(info));
    }
    return data;
}

void ExportPackageWindow::setRowState(core::TreeItem *item, bool used)
{
    // Guarded so this one change doesn't spread to children and parents through itemDataChanged;
    // applyPreset settles all states once at the end.
    const QScopedValueRollback<bool> updating(updating_, true);
    model_->setData(model_->indexForItem(item), used ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void ExportPackageWindow::applyPreset(const preset::Data &data)
{
    dependencies_check_box_->setCheckState(data.include_dependencies ? Qt::Checked : Qt::Unchecked);
    // The filter is set before any row is touched, so the expansion calls below map through a
    // proxy that already shows or hides dependency rows as the preset says.
    proxy_->setShowDependencies(data.include_dependencies);

    for (const preset::Data::AssetInfo &asset : data.assets) {
        // Only rows that already exist are updated. A preset never creates rows, and a row it
        // doesn't list keeps its state.
        if (core::TreeItem *item = asset_items_.value(asset.guid)) {
            setRowState(item, asset.used);
            continue;
        }
        const Korvane::StringStack<41> guid = asset.guid.makeString();
        // A record the tree lacks is logged, with wording that depends on whether it was saved as
        // a dependency.
        if (asset.is_dependency)
            Korvane::Log::warning("Package preset: can't find asset dependency %s for path %s\n", guid.get(),
                                  asset.path.get());
        else
            Korvane::Log::warning("Package preset: can't find asset %s for path %s\n", guid.get(), asset.path.get());
    }
    for (const preset::Data::FileInfo &file : data.files) {
        if (core::TreeItem *item = file_items_.value(file.path))
            setRowState(item, file.used);
        else
            Korvane::Log::warning("Package preset: can't find file %s\n", file.path.get());
    }
    for (const preset::Data::DirInfo &dir : data.dirs) {
        core::TreeItem *item = dir_items_.value(dir.path);
        if (!item) {
            Korvane::Log::warning("Package preset: can't find dir %s\n", dir.path.get());
            continue;
        }
        // Expansion is set before the check state, through the proxy index the view uses.
        view_->setExpanded(proxy_->mapFromSource(model_->indexForItem(item)), dir.expanded);
        setRowState(item, dir.used);
    }

    // Resets the filter from the check box, which holds the same value set at the start.
    proxy_->setShowDependencies(dependencies_check_box_->isChecked());
    {
        const QScopedValueRollback<bool> updating(updating_, true);
        // One guarded pass brings the check states of the shown tree in line after the rows were
        // set one by one.
        updateCheckStates(*proxy_, proxyRoot());
    }
    updateSelectionInfo();
}

} // namespace pkg

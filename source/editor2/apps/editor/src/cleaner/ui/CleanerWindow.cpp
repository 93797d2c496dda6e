/*
 * Hosts the cleaner's four tabs and drives its analysis runs. The tabs and their table views are
 * built on first show in ensureTabs, so every view pointer may still be null and most methods test
 * it. Refresh starts one background dependency walk at a time behind a progress dialog, and
 * onAnalysisDone fills the unused-assets, lost-assets or lost-runtimes model from its result. The
 * models follow the asset manager's signals to drop rows, three updating_ flags keep the tables'
 * selections and the editor's selection from echoing each other, and used_assets_ holds assets
 * that tools register so they are never listed as unused.
 */
#include <cleaner/ui/CleanerWindow.h>

#include <cleaner/Cleaner.h>
#include <cleaner/DirsDependenciesWalkerWorker.h>
#include <cleaner/SortAssetsByTypeAndName.h>
#include <cleaner/model/LostAssetsTableModel.h>
#include <cleaner/model/LostRuntimesTableModel.h>
#include <cleaner/model/UnusedAssetsTableModel.h>
#include <cleaner/ui/CleanerIgnoreListDialog.h>
#include <cleaner/ui/ToolButton.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetOperationChecker.h>
#include <editor_core/assets/AssetPaths.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/assets/FileInfo.h>
#include <editor_core/assets/Filter.h>
#include <editor_core/deps/DependenciesWalkerWorker.h>
#include <editor_core/dialogs/Dialogs.h>
#include <editor_core/dialogs/ExecModal.h>
#include <editor_core/dialogs/ProgressDialog.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/models/ModelUtils.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectionUtils.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/widgets/ElidedLabel.h>
#include <editor_core/widgets/HelpButton.h>
#include <editor_core/widgets/LabelFieldLayout.h>
#include <editor_core/widgets/WidgetUtils.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneMetaTypes.h>
#include <korvane/KorvaneWorld.h>

#include <QAbstractProxyModel>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cleaner {

namespace {

// Applied only when the window has no size of its own when the tabs are first built.
constexpr int WindowWidth = 500;
constexpr int RefreshButtonWidth = 160;
constexpr int TableMinHeight = 100;

// The folders a target directory may be: folders of a mount on disk, outside the engine's core
// folder and outside packages.
class CleanerDirFilter : public as::Filter
{
public:
    // core_path_ is the root mount's data path with core/ appended; isFiltered compares normalized
    // candidate paths against it by prefix.
    CleanerDirFilter()
        : core_path_(core::appendPath(QString::fromUtf8(Korvane::FileSystem::getRootMount()->getDataPath()),
                                      QStringLiteral("core/")))
    {
    }

    // Returns true only when every test passes: the path is not under core_path_, not inside a
    // package, belongs to some mount and is an existing directory on disk. Any failed test rejects
    // it.
    bool isFiltered(const QString &path) const override
    {
        if (core::normalizeDirPath(path).startsWith(core_path_))
            return false;
        const QByteArray utf8 = path.toUtf8();
        if (!Korvane::FileSystem::getPackageAbsolutePath(utf8.constData()).empty())
            return false;
        if (Korvane::FileSystem::getMount(utf8.constData()).isNull())
            return false;
        return Korvane::Dir::isDir(Korvane::FileSystem::getAbsolutePath(utf8.constData()).get());
    }

    // Accepting uses the same test as filtering, so a directory shown in the browser can also be
    // chosen.
    bool isAcceptable(const QString &path) const override { return isFiltered(path); }

private:
    QString core_path_;
};

// Uses the string's explicit size rather than a terminating zero.
QString toQString(const Korvane::String &text)
{
    return QString::fromUtf8(text.get(), text.size());
}

// The byte count of the UTF-8 form is passed along, so the copy keeps exactly those bytes.
Korvane::String toUtf8String(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return Korvane::String(utf8.constData(), utf8.size());
}

// The distinct valid GUIDs that the indexes hold under `role`, in the order first met.
Korvane::Vector<Korvane::KGUID> distinctGuids(const QModelIndexList &indexes, int role)
{
    // seen makes each GUID count once: a row selected in four columns yields four indexes with one
    // GUID, and that GUID is appended once.
    Korvane::Vector<Korvane::KGUID> guids;
    Korvane::Hash<Korvane::KGUID> seen;
    for (const QModelIndex &index : indexes) {
        const Korvane::KGUID guid = index.data(role).value<Korvane::KGUID>();
        if (guid.isValid() && !seen.contains(guid)) {
            seen.insert(guid);
            guids.append(guid);
        }
    }
    return guids;
}

// The folder paths of the unused-assets indexes, in order.
Korvane::Vector<Korvane::String> folderPaths(const QModelIndexList &indexes)
{
    Korvane::Vector<Korvane::String> paths;
    for (const QModelIndex &index : indexes) {
        // Indexes that hold no path under PathRole are skipped.
        Korvane::String path = index.data(UnusedAssetsTableModel::PathRole).value<Korvane::String>();
        if (!path.empty())
            paths.append(std::move(path));
    }
    return paths;
}

// Gives the editor the assets (none: nothing).
void applyGuidSelection(const Korvane::Vector<Korvane::KGUID> &guids)
{
    // An empty list gives a null selector, which applySelection receives as is.
    KorvaneEditor::SelectionAction::applySelection(
        guids.empty() ? nullptr : KorvaneEditor::SelectorGUIDs::createRuntimesSelector(guids));
}

QPushButton *deleteRowButton(const char *name, const QString &text, const QString &tooltip)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tooltip);
    core::ensureTextVisible(button);
    return button;
}

} // namespace

// Returns no value when max_value is not positive, so an unknown total leaves the dialog's
// progress as it was. The product is widened first: max 50,000,000 and value 30,000,000 multiply
// to 3,000,000,000, beyond int, and give 60.
std::optional<int> progressPercent(int max_value, int value)
{
    if (max_value <= 0)
        return std::nullopt;
    return int(qint64(value) * 100 / max_value);
}

CleanerWindow::CleanerWindow(as::AssetManager *asset_manager, Thumbnails *thumbnails, as::DirIconStorage *dir_icons,
                             as_deps::DependenciesPresenter *dependencies_presenter, QWidget *main_window,
                             WorldControls *world_controls, const char *data_path, QWidget *parent)
    : QWidget(parent)
    , asset_manager_(asset_manager)
    , world_controls_(world_controls)
    , dependencies_presenter_(dependencies_presenter)
    , main_window_(main_window)
    , similar_tab_(asset_manager, thumbnails)
{
    // The models exist from construction although their views wait for the first show, so
    // asset-manager signals and tool registrations reach them before any table is built.
    unused_model_ = new UnusedAssetsTableModel(asset_manager_, &thumbnail_provider_, dir_icons, data_path, this);
    lost_assets_model_ = new LostAssetsTableModel(asset_manager_, this);
    lost_runtimes_model_ = new LostRuntimesTableModel(this);

    setWindowTitle(tr("Cleaner"));
    setObjectName(QStringLiteral("CleanerWindow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Needs unused_model_ and lost_assets_model_, which are created just above.
    connectAssetManager();
    // Without the service (a window made for a test) no thumbnail is ever made, so none is asked about.
    if (thumbnails) {
        thumbnail_provider_.init(thumbnails);
        connect(&thumbnail_provider_, &ThumbnailProvider::filter, this, &CleanerWindow::filterThumbnail);
    }
    // With no selection service no connection is made, and the tables never follow the editor's
    // selection.
    if (KorvaneEditor::Selection *selection = KorvaneEditor::Selection::instance())
        connect(selection, &KorvaneEditor::Selection::changed, this, &CleanerWindow::onEditorSelectionChanged);

    // The similar tab's requests are answered by this window's own handlers.
    connect(&similar_tab_, &SimilarTab::showWhoUsesAssets, this, &CleanerWindow::showWhoUsesAssets);
    connect(&similar_tab_, &SimilarTab::showWhatNodesUseAssets, this, &CleanerWindow::showWhatNodesUseAssets);
    connect(&similar_tab_, &SimilarTab::showWhatAssetsUsed, this, &CleanerWindow::showWhatAssetsUsed);
    connect(&similar_tab_, &SimilarTab::replaceAssets, this, &CleanerWindow::replaceAssets);
}

CleanerWindow::~CleanerWindow()
{
    // A run still in progress holds the dialog until onAnalysisDone closes it.
    KORVANE_ASSERT(progress_dialog_ == nullptr);
}

void CleanerWindow::setVisible(bool visible)
{
    // The tabs are built before the widget becomes visible, so the first show already has its
    // content.
    if (visible)
        ensureTabs();
    QWidget::setVisible(visible);
}

// --- Construction --------------------------------------------------------------------------

void CleanerWindow::ensureTabs()
{
    // Builds everything once; later shows return here.
    if (tabs_)
        return;
    unused_view_ = createTableView(unused_model_);
    unused_view_->setObjectName(QStringLiteral("unused_assets_table"));
    unused_view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(unused_view_, &QWidget::customContextMenuRequested, this, &CleanerWindow::showDeleteMenu);
    connect(unused_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CleanerWindow::onUnusedSelectionChanged);
    lost_assets_view_ = createTableView(lost_assets_model_);
    lost_assets_view_->setObjectName(QStringLiteral("lost_assets_table"));
    connect(lost_assets_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CleanerWindow::onLostAssetsSelectionChanged);
    lost_runtimes_view_ = createTableView(lost_runtimes_model_);
    lost_runtimes_view_->setObjectName(QStringLiteral("lost_runtimes_table"));
    connect(lost_runtimes_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CleanerWindow::onLostRuntimesSelectionChanged);
    for (QTableView *view : {unused_view_, lost_assets_view_, lost_runtimes_view_}) {
        view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);
        view->setMinimumHeight(TableMinHeight);
    }

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("tabs"));
    // The content builders connect to the views' selection models, so all three views must be
    // created before these calls.
    tabs_->addTab(createTabPage(UnusedAssets, createUnusedAssetsContent()), tr("Unused Assets"));
    tabs_->addTab(createTabPage(LostAssets, lost_assets_view_), tr("Lost Assets"));
    tabs_->addTab(createTabPage(LostRuntimes, createLostRuntimesContent()), tr("Lost Runtimes"));
    // The similar tab brings its own widget, with no refresh or directory row.
    tabs_->addTab(similar_tab_.widget(), tr("Similar Assets"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    // The window's width, and its layout's height, unless it has a size of its own already (one
    // restored from the last layout): the height it was made with is no size of the tabs'.
    if (!testAttribute(Qt::WA_Resized))
        resize(WindowWidth, sizeHint().height());

    // What happened before: the folders chosen, the runs' results, the editor's selection.
    for (const Tab tab : {UnusedAssets, LostAssets, LostRuntimes})
        showTargetDirectory(tab);
    // Runs that finished before the tables existed filled the model but could not size the view,
    // and selections pushed before then were dropped by selectRows; both are applied now.
    fitLostRuntimesColumns();
    onEditorSelectionChanged();
}

QTableView *CleanerWindow::createTableView(QAbstractItemModel *model)
{
    auto *view = new QTableView;
    // One view serves each of the three tables; the window attaches the selection handling itself.
    view->setModel(model);
    view->setAlternatingRowColors(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    // Columns share the width equally; fitLostRuntimesColumns later switches the first
    // lost-runtimes column to fit its contents.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setShowGrid(false);
    return view;
}

QWidget *CleanerWindow::createTabPage(Tab tab, QWidget *content)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(createRefreshRow(tab));
    layout->addLayout(createDirectoryRow(tab));
    layout->addWidget(content);
    return page;
}

QHBoxLayout *CleanerWindow::createRefreshRow(Tab tab)
{
    auto *row = new QHBoxLayout;
    QMargins margins = row->contentsMargins();
    // Adds six pixels above the row on top of the layout's default margin.
    margins.setTop(margins.top() + 6);
    row->setContentsMargins(margins);

    auto *refresh = new QPushButton(tr("Refresh"));
    refresh->setObjectName(QStringLiteral("refresh"));
    refresh->setToolTip(tr("Check the project for lost and unused assets"));
    core::setButtonMinWidth(refresh, RefreshButtonWidth);
    // The tab is captured, so each tab's Refresh starts the analysis for that tab only.
    connect(refresh, &QPushButton::clicked, this, [this, tab] { startAnalysis(tab); });

    // The help button goes beside the refresh button, in a box of their own.
    auto *box = new QWidget;
    auto *box_layout = new QHBoxLayout(box);
    box_layout->setContentsMargins(0, 0, 0, 0);
    box_layout->addWidget(refresh);
    widgets::factory::createHelpButton(QStringLiteral("editor2/cleaner/"), refresh, false);

    row->addStretch(1);
    row->addWidget(box);
    row->addStretch(1);
    return row;
}

LabelFieldLayout *CleanerWindow::createDirectoryRow(Tab tab)
{
    auto *field = new QHBoxLayout;
    auto *edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("directory"));
    edit->setPlaceholderText(QStringLiteral("data/"));
    edit->setToolTip(QStringLiteral("<p>Directory to be set as working scope for Cleaner. Cleaner will display and "
                                    "manage lost and unused assets from the specified directory only.</p>"));
    // Stored per tab so showTargetDirectory can fill the field; before ensureTabs there is no edit
    // to fill.
    directory_edits_[tab] = edit;
    field->addWidget(edit);

    QToolButton *browse = makeToolButton("browse_directory", ":/images/icon_folder.png",
                                          tr("Select a target directory to be checked"));
    connect(browse, &QToolButton::clicked, this, [this, tab] { selectTargetDirectory(tab); });
    field->addWidget(browse);

    QToolButton *reset = makeToolButton("reset_directory", ":/images/icon_revert.png",
                                         tr("Reset target directory selection"));
    connect(reset, &QToolButton::pressed, reset, [this, tab] { resetTargetDirectory(tab); }, Qt::DirectConnection);
    field->addWidget(reset);

    auto *row = new LabelFieldLayout;
    row->addRow(new ElidedLabel(tr("Directory"), Qt::ElideRight, nullptr), field);
    return row;
}

QHBoxLayout *CleanerWindow::createUnusedAssetsDeleteRow()
{
    QPushButton *delete_selected = deleteRowButton(
        "delete_selected", tr("Delete Selected"),
        tr("Delete only those unused assets that are currently selected in the list below"));
    // Disabled until the view reports a selection; the lambda below keeps it in step with
    // hasSelection.
    delete_selected->setEnabled(false);
    connect(delete_selected, &QPushButton::clicked, this, &CleanerWindow::deleteSelectedAssets);
    connect(unused_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, delete_selected] { delete_selected->setEnabled(unused_view_->selectionModel()->hasSelection()); });

    QPushButton *delete_listed = deleteRowButton("delete_listed", tr("Delete Listed"),
                                                 tr("Delete all unused assets contained in the list below"));
    // Starts disabled even if the model already holds rows; the first reset or removal sets it.
    delete_listed->setEnabled(false);
    connect(delete_listed, &QPushButton::clicked, this, &CleanerWindow::deleteListedAssets);
    // Rows only come with a reset, so a removal or a reset is all that changes the answer.
    const auto update_listed = [this, delete_listed] { delete_listed->setEnabled(unused_model_->rowCount() > 0); };
    connect(unused_model_, &QAbstractItemModel::rowsRemoved, this, update_listed);
    connect(unused_model_, &QAbstractItemModel::modelReset, this, update_listed);

    QPushButton *ignore_list = deleteRowButton(
        "show_ignore_list", tr("Show Ignore List..."),
        tr("<p>List of wildcards defining assets to be ignored by Cleaner.</p><p><b>Notice:</b> <em>if names of "
           "certain assets to be used are generated in your code (e.g. string concatenation or otherwise), it is "
           "recommended to put such assets to a separate folder and add to ignore list. Otherwise they can be "
           "removed by Cleaner as unused ones since their names are not explicitly referred to.</em></p>"));
    connect(ignore_list, &QPushButton::clicked, this, &CleanerWindow::showIgnoreList);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(delete_selected);
    row->addWidget(delete_listed);
    row->addWidget(ignore_list);
    return row;
}

QHBoxLayout *CleanerWindow::createLostRuntimesDeleteRow()
{
    QPushButton *delete_selected = deleteRowButton(
        "delete_selected", tr("Delete Selected"),
        tr("Delete only those lost runtimes that are currently selected in the list below"));
    delete_selected->setEnabled(false);
    connect(delete_selected, &QPushButton::clicked, this, &CleanerWindow::deleteSelectedRuntimes);
    connect(lost_runtimes_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, delete_selected] {
                delete_selected->setEnabled(lost_runtimes_view_->selectionModel()->hasSelection());
            });

    QPushButton *delete_listed = deleteRowButton("delete_listed", tr("Delete Listed"),
                                                 tr("Delete all lost runtimes contained in the list below"));
    delete_listed->setEnabled(false);
    connect(delete_listed, &QPushButton::clicked, this, &CleanerWindow::deleteListedRuntimes);
    // Rows only go with a reset, so an insertion or a reset is all that changes the answer.
    const auto update_listed = [this, delete_listed] {
        delete_listed->setEnabled(lost_runtimes_model_->rowCount() > 0);
    };
    connect(lost_runtimes_model_, &QAbstractItemModel::rowsInserted, this, update_listed);
    connect(lost_runtimes_model_, &QAbstractItemModel::modelReset, this, update_listed);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(delete_selected);
    row->addWidget(delete_listed);
    return row;
}

QWidget *CleanerWindow::createUnusedAssetsContent()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(createUnusedAssetsDeleteRow());
    layout->addWidget(unused_view_, 1);
    return content;
}

QWidget *CleanerWindow::createLostRuntimesContent()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(createLostRuntimesDeleteRow());
    layout->addWidget(lost_runtimes_view_, 1);
    return content;
}

void CleanerWindow::connectAssetManager()
{
    // The lambdas capture the model pointer and use the model as context, so the connections end
    // when the model is destroyed.
    UnusedAssetsTableModel *unused = unused_model_;
    connect(asset_manager_, &as::AssetManager::changed, unused, &UnusedAssetsTableModel::assetChanged);
    // The removed signal also carries a path; only the asset's GUID is used.
    connect(asset_manager_, &as::AssetManager::removed, unused,
            [unused](const as::Asset &asset, const QString &) { unused->assetRemoved(asset.getGUID()); });
    connect(asset_manager_, &as::AssetManager::dirRemoved, unused,
            [unused](const as::FileInfo &info) { unused->dirRemoved(toUtf8String(info.filePath())); });
    connect(asset_manager_, &as::AssetManager::dirAdded, unused,
            [unused](const as::FileInfo &info) { unused->dirOrAssetAdded(toUtf8String(info.filePath())); });
    // added carries only a GUID, so the file path is looked up from the asset manager when the
    // signal arrives.
    connect(asset_manager_, &as::AssetManager::added, unused, [this, unused](const Korvane::KGUID &guid) {
        unused->dirOrAssetAdded(toUtf8String(asset_manager_->filePath(guid)));
    });

    // The lost-assets model follows changes and removals only; new assets do not add rows to it.
    LostAssetsTableModel *lost = lost_assets_model_;
    connect(asset_manager_, &as::AssetManager::changed, lost, &LostAssetsTableModel::assetChanged);
    connect(asset_manager_, &as::AssetManager::removed, lost,
            [lost](const as::Asset &asset, const QString &) { lost->assetRemoved(asset.getGUID()); });
}

void CleanerWindow::showDeleteMenu(const QPoint &position)
{
    // The request position is in viewport coordinates; the menu needs screen coordinates.
    const QPoint global = unused_view_->viewport()->mapToGlobal(position);
    QMenu menu;
    QAction *remove = menu.addAction(tr("Delete"));
    // An empty key sequence leaves the action with no shortcut.
    remove->setShortcut(QKeySequence());
    connect(remove, &QAction::triggered, this, &CleanerWindow::deleteSelectedAssets);
    menu.exec(global);
}

// --- Tool-asset registry -------------------------------------------------------------------

void CleanerWindow::clearUsedAssets(const char *tool_name)
{
    // Drops every asset the tool registered; other tools' lists stay.
    used_assets_.remove(QByteArray(tool_name));
}

void CleanerWindow::addUsedAsset(const char *tool_name, const Korvane::KGUID &asset_id)
{
    KORVANE_ASSERT(asset_id.isValid());
    // Appends without checking, so a GUID registered twice by one tool is stored twice.
    used_assets_[QByteArray(tool_name)].append(asset_id);
}

bool CleanerWindow::isUsedAsset(const Korvane::KGUID &asset_id) const
{
    // Scans every tool's list, so the cost grows with the total number of registrations.
    for (const Korvane::Vector<Korvane::KGUID> &assets : used_assets_) {
        for (const Korvane::KGUID &asset : assets) {
            if (asset == asset_id)
                return true;
        }
    }
    return false;
}

Korvane::Vector<Korvane::KGUID> CleanerWindow::usedAssets(const char *tool_name) const
{
    // An unknown tool yields an empty vector.
    return used_assets_.value(QByteArray(tool_name));
}

// --- Target directories --------------------------------------------------------------------

void CleanerWindow::selectTargetDirectory(Tab tab)
{
    // The callback runs only when a directory is chosen; CleanerDirFilter limits which folders can
    // be picked.
    Dialogs::browseDirectory([this, tab](const QString &path) { setTargetDirectory(tab, path); },
                             std::make_shared<CleanerDirFilter>(), tr("Select Directory"), Korvane::KGUID(),
                             Dialogs::Modal);
}

void CleanerWindow::setTargetDirectory(Tab tab, const QString &path)
{
    // Choosing the data folder itself is the same as having no target, so it is stored as empty.
    if (core::normalizeDirPath(path) == core::normalizeDirPath(fs::getDataPath())) {
        resetTargetDirectory(tab);
        return;
    }
    target_dirs_[tab] = toUtf8String(path);
    showTargetDirectory(tab);
}

void CleanerWindow::resetTargetDirectory(Tab tab)
{
    // An empty string means the whole project; isListedAsUnused and fillLostAssets skip the
    // directory test for it.
    target_dirs_[tab] = Korvane::String();
    showTargetDirectory(tab);
}

void CleanerWindow::showTargetDirectory(Tab tab)
{
    // With the tabs not built yet the edit is null and only the stored value exists; ensureTabs
    // shows it later.
    QLineEdit *edit = directory_edits_[tab];
    if (!edit)
        return;
    const Korvane::String &dir = target_dirs_[tab];
    // A set directory is shown relative to the data folder and prefixed with data/, matching the
    // placeholder.
    if (dir.empty())
        edit->clear();
    else
        edit->setText(
            core::appendPath(QStringLiteral("data/"), core::normalizeDirPath(fs::relDataPath(toQString(dir)))));
}

// Another handler may already have answered: when the GUID is known and visible nothing is asked.
// Otherwise the GUID counts as known here, and visible is only ever raised to true, never reset.
void CleanerWindow::filterThumbnail(bool &visible, bool &known, const Korvane::KGUID &guid)
{
    if (known && visible)
        return;
    known = true;
    const QModelIndex index = unused_model_->indexOf(guid);
    // A table never shown shows no row.
    if (!index.isValid() || !unused_view_)
        return;
    // The model's index is mapped into the view's model before the view is asked for its
    // rectangle.
    const QModelIndex shown =
        core::mapFromSource(qobject_cast<const QAbstractProxyModel *>(unused_view_->model()), index);
    // Visible when the row's rectangle meets the part of the viewport actually on screen.
    visible = visible || unused_view_->viewport()->visibleRegion().intersects(unused_view_->visualRect(shown));
}

// --- Analysis runs -------------------------------------------------------------------------

void CleanerWindow::startAnalysis(Tab tab)
{
    // One run at a time: the dialog stays set until the run ends, so Refresh in any tab is ignored
    // meanwhile.
    if (progress_dialog_)
        return;
    progress_dialog_ = core::ProgressDialog::showSingleDialog(
        tr("Cleaner"),
        tr("Analyzing assets in your project. Please wait.\n"
           "This process may take some time depending on the project's size."),
        main_window_);
    // When no dialog can be shown, no run is started.
    if (!progress_dialog_)
        return;
    // Closes the dialog on any early exit; dismissed once the job is queued, after which
    // onAnalysisDone closes it.
    auto close = core::closeAtScopeEnd(progress_dialog_);

    std::unique_ptr<deps::DependenciesWalkerWorker> walker =
        dependencies_presenter_->createWorkerToSearchDependenciesForAllAssets();
    std::unique_ptr<tbb::ProgressiveWorker> worker;
    // The unused-assets run wraps the walker with the asset manager's directories and that tab's
    // target, which yields the walked files and the empty folders; the other two tabs use the
    // walker itself. onAnalysisDone casts back to the matching type.
    if (tab == UnusedAssets)
        worker = std::make_unique<DirsDependenciesWalkerWorker>(std::move(walker), asset_manager_->dirs(),
                                                                target_dirs_[UnusedAssets]);
    else
        worker = std::move(walker);
    auto job = std::make_shared<tbb::ProgressiveJob>(std::move(worker));

    // The tab is captured, so the result fills the tab whose Refresh started the run.
    connect(job.get(), &tbb::QJob::done, this, [this, tab](const tbb::JobPtr &done) { onAnalysisDone(tab, done); });
    tbb::ProgressiveJob *cancellable = job.get();
    // Direct, so the job's cancel runs at once in the thread that emits the dialog's cancelled
    // signal.
    connect(progress_dialog_, &core::ProgressDialog::cancelled, cancellable, [cancellable] { cancellable->cancel(); },
            Qt::DirectConnection);
    core::ProgressDialog *dialog = progress_dialog_;
    // Queued into the dialog's thread with the dialog as context, so progress stops arriving once
    // the dialog is deleted.
    connect(
        job.get(), &tbb::ProgressiveJob::progressValue, dialog,
        [dialog](int max_value, int value) {
            if (const std::optional<int> percent = progressPercent(max_value, value))
                dialog->setProgress(*percent);
        },
        Qt::QueuedConnection);
    // Cleanup and results now come only from onAnalysisDone.
    tbb::Queue::instance()->enqueue(job);
    close.dismiss();
}

void CleanerWindow::onAnalysisDone(Tab tab, const tbb::JobPtr &job)
{
    // Also when memory runs out listing the results: the analysis is over either way.
    const auto close = core::closeAtScopeEnd(progress_dialog_);
    // Only ProgressiveJob objects are queued by startAnalysis, which the assertion checks.
    auto *progressive = dynamic_cast<tbb::ProgressiveJob *>(job.get());
    KORVANE_ASSERT_MSG(progressive, "the cleaner's job is a tbb::ProgressiveJob");
    // The worker is taken out of the job and destroyed when this method returns.
    const std::unique_ptr<tbb::ProgressiveWorker> worker = progressive->takeWorker();
    // A stopped walk holds only part of the project: listing, or deleting, from it would act
    // on what it did not see.
    if (!progressive->isSuccess()) {
        // The log line tells cancellation from failure; the models keep their previous rows.
        Korvane::Log::message(progressive->isCanceled() ? "Cleaner: the analysis was cancelled, nothing changed\n"
                                                        : "Cleaner: the analysis failed, nothing changed\n");
        closeProgressDialog();
        return;
    }

    // The worker type matches what startAnalysis made for this tab.
    if (tab == UnusedAssets) {
        auto *dirs_worker = dynamic_cast<DirsDependenciesWalkerWorker *>(worker.get());
        KORVANE_ASSERT_MSG(dirs_worker, "the unused-assets worker is a cleaner::DirsDependenciesWalkerWorker");
        DirsDependenciesWalkerWorker::Files walked = dirs_worker->takeFiles();
        // The predicate narrows the unused assets to those this window may list; fillUnusedAssets
        // then drops tool-registered assets and sorts.
        const Cleaner cleaner(asset_manager_, walked.files);
        fillUnusedAssets(cleaner.unused_assets([this](const Korvane::KGUID &guid) { return isListedAsUnused(guid); }),
                         std::move(walked.empty_dirs));
    } else {
        auto *walker = dynamic_cast<deps::DependenciesWalkerWorker *>(worker.get());
        KORVANE_ASSERT_MSG(walker, "the lost-references worker is a deps::DependenciesWalkerWorker");
        const Korvane::Vector<deps::FileDependencies> files = walker->takeFiles();
        if (tab == LostAssets) {
            fillLostAssets(tab, files);
        } else {
            // Listing comes first; runtimes.removeUnreferenced and removeEmptyRuntimeDirs then run
            // as part of the same refresh, with no confirmation asked.
            Runtimes runtimes(files);
            fillLostRuntimes(runtimes.lostRuntimes());
            runtimes.removeUnreferenced();
            removeEmptyRuntimeDirs();
        }
    }
    closeProgressDialog();
    // The window is brought forward again after the progress dialog goes away.
    activateWindow();
    raise();
}

void CleanerWindow::closeProgressDialog()
{
    // Resetting the pointer lets the next Refresh start a run and keeps the destructor's assertion
    // true.
    delete progress_dialog_.data();
    progress_dialog_ = nullptr;
}

bool CleanerWindow::isListedAsUnused(const Korvane::KGUID &guid) const
{
    // With a target directory, an asset outside it is never listed.
    const Korvane::String &dir = target_dirs_[UnusedAssets];
    if (!dir.empty() && !core::isNestedPath(toQString(dir), asset_manager_->filePath(guid)))
        return false;
    // Core assets, assets that cannot be written and shaders are never listed, wherever they are.
    return !asset_manager_->isCore(guid) && asset_manager_->isWritable(guid) &&
           asset_manager_->assetType(guid) != as::SHADER;
}

void CleanerWindow::fillUnusedAssets(Korvane::Vector<Korvane::KGUID> unused,
                                     Korvane::Vector<Korvane::String> empty_dirs)
{
    if (!unused.empty()) {
        // Tool registrations are subtracted through a hash: unused {A, B, C} with a tool holding B
        // leaves {A, C}. The hash loses the original order.
        if (!used_assets_.isEmpty()) {
            Korvane::Hash<Korvane::KGUID> remaining;
            remaining.reserve(unused.size());
            for (const Korvane::KGUID &guid : unused)
                remaining.insert(guid);
            for (const Korvane::Vector<Korvane::KGUID> &tool_assets : used_assets_) {
                for (const Korvane::KGUID &guid : tool_assets)
                    remaining.remove(guid);
            }
            unused.clear();
            for (const Korvane::KGUID &guid : remaining)
                unused.append(guid);
        }
        // Sorting restores a fixed order whether or not the hash was used.
        std::sort(unused.begin(), unused.end(), SortAssetsByTypeAndName(asset_manager_));
    }
    // Empty folders are passed on as the walk reported them, regardless of the unused list.
    unused_model_->reset(unused, empty_dirs);
}

void CleanerWindow::fillLostAssets(Tab tab, const Korvane::Vector<deps::FileDependencies> &files)
{
    // An empty target gives an empty string, and every file's references are listed.
    const QString dir = toQString(target_dirs_[tab]);
    Korvane::Vector<LostAssetsTableModel::Row> rows;
    for (const deps::FileDependencies &file : files) {
        const Korvane::KGUID &asset = file.getAssetId();
        // A file of no asset has no path to test against the directory; its lost references
        // are listed all the same (rows that name no file and select nothing).
        if (asset.isValid() && !dir.isEmpty() && !core::isNestedPath(dir, asset_manager_->filePath(asset)))
            continue;
        // With node data, each lost GUID of each node becomes a row naming that node, so a world
        // with two nodes each missing one asset gives two rows. Without it, each lost GUID gives
        // one row with no name and node id -1.
        const QVariant nodes = file.getProperties().value(deps::FileDependencies::NodesProperty);
        if (nodes.isValid()) {
            for (const deps::NodeDependencies &node : nodes.value<deps::NodeDependenciesHierarchy>()) {
                for (const Korvane::KGUID &lost : node.lost)
                    rows.append({lost, asset, toQString(node.name), node.id});
            }
        } else {
            for (const Korvane::KGUID &lost : file.getLost())
                rows.append({lost, asset, QString(), -1});
        }
    }
    lost_assets_model_->reset(rows);
}

void CleanerWindow::fillLostRuntimes(const Korvane::Vector<LostRuntime> &lost_runtimes)
{
    // Rows are appended one by one after the clear, so rowsInserted keeps Delete Listed in step.
    lost_runtimes_model_->clear();
    for (const LostRuntime &runtime : lost_runtimes) {
        // One row per user of each lost runtime: a runtime used by three nodes gives three rows
        // with the same path, and a runtime with no users gives none.
        for (const RuntimeUser &user : runtime.users)
            lost_runtimes_model_->append({toQString(runtime.path), asset_manager_->baseName(user.asset),
                                          toQString(user.node_name), user.asset, user.node_id});
    }
    fitLostRuntimesColumns();
}

void CleanerWindow::fitLostRuntimesColumns()
{
    // The first column fits its contents while there are rows and stretches when the table is
    // empty; nothing is done before the view exists.
    if (lost_runtimes_view_)
        lost_runtimes_view_->horizontalHeader()->setSectionResizeMode(
            0, lost_runtimes_model_->rowCount() > 0 ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
}

// --- Deletion ------------------------------------------------------------------------------

void CleanerWindow::deleteSelectedAssets()
{
    if (!unused_view_)
        return;
    // selectedIndexes holds one index per selected cell; deleteAssets reduces them to distinct
    // GUIDs.
    deleteAssets(unused_view_->selectionModel()->selectedIndexes());
    // The editor's selection pointed at the rows being deleted, so it is cleared along with the
    // table's.
    KorvaneEditor::Selection::clear();
    unused_view_->clearSelection();
}

void CleanerWindow::deleteListedAssets()
{
    QModelIndexList indexes;
    // Only column 0 is taken, one index per row.
    for (int row = 0; row < unused_model_->rowCount(); ++row)
        indexes.append(unused_model_->index(row, 0));
    deleteAssets(indexes);
    KorvaneEditor::Selection::clear();
    if (unused_view_)
        unused_view_->clearSelection();
}

void CleanerWindow::deleteAssets(const QModelIndexList &indexes)
{
    // The same indexes give both lists: asset rows supply GUIDs, folder rows supply paths.
    const Korvane::Vector<Korvane::KGUID> guids = distinctGuids(indexes, UnusedAssetsTableModel::GuidRole);
    const Korvane::Vector<Korvane::String> dirs = folderPaths(indexes);
    // With nothing to delete no dialog is shown.
    if (guids.empty() && dirs.empty())
        return;

    QStringList dir_paths;
    for (const Korvane::String &dir : dirs)
        dir_paths.append(toQString(dir));
    Korvane::Vector<as::MessageInfo> messages = asset_manager_->checkRemove(guids, dir_paths);
    // When the check raises no message, the default permanent-delete message is shown, so a
    // confirmation is always asked.
    if (messages.empty())
        messages.append(as::AssetOperationCheckerDefault::deleteAssetsPermanentlyMessage());
    if (!Dialogs::confirm(main_window_, messages))
        return;

    // The rows go through the models' answers to the asset manager's signals.
    for (const Korvane::KGUID &guid : guids) {
        // A failed removal is logged and the rest still go ahead.
        if (!asset_manager_->remove(guid))
            Korvane::Log::warning("Cleaner: could not remove the asset %s\n", guid.makeString().get());
    }
    for (const Korvane::String &dir : dirs)
        removeEmptyDir(dir);
}

void CleanerWindow::removeEmptyDir(const Korvane::String &dir)
{
    // The folder was empty when the analysis ran; whatever came into it since is not the
    // cleaner's to delete.
    const QString path = toQString(dir);
    // A path that is no longer a folder is still handed to removeDir, whose failure is only
    // logged.
    if (QFileInfo(path).isDir() && !isEmptyFolder(path)) {
        Korvane::Log::warning("Cleaner: kept the folder %s, it is no longer empty\n", dir.get());
        return;
    }
    // The folder's row goes through the model's answer to dirRemoved.
    if (!asset_manager_->removeDir(path))
        Korvane::Log::warning("Cleaner: could not remove the folder %s\n", dir.get());
}

void CleanerWindow::deleteSelectedRuntimes()
{
    if (!lost_runtimes_view_)
        return;
    // The hash collapses rows that share a path, which happens when one runtime has several users.
    Korvane::Hash<QString> paths;
    for (const QModelIndex &index : lost_runtimes_view_->selectionModel()->selectedIndexes()) {
        // Column 0 holds the runtime path; each selected row contributes one index there.
        if (index.column() == 0)
            paths.insert(index.data().toString());
    }
    for (const QString &path : paths)
        removeRuntime(toUtf8String(path));
    // Rows go by path after the files, then folders left empty are removed.
    lost_runtimes_model_->removeRuntimes(paths);
    removeEmptyRuntimeDirs();
}

void CleanerWindow::deleteListedRuntimes()
{
    // Each row's path is taken from column 0 before the model is cleared.
    for (int row = 0; row < lost_runtimes_model_->rowCount(); ++row)
        removeRuntime(toUtf8String(lost_runtimes_model_->index(row, 0).data().toString()));
    lost_runtimes_model_->clear();
    removeEmptyRuntimeDirs();
}

void CleanerWindow::showIgnoreList()
{
    // A stack dialog parented to the main window; its changes are stored by the dialog itself.
    CleanerIgnoreListDialog dialog(asset_manager_, main_window_);
    dialog.setModal(true);
    core::execModal(&dialog);
}

// --- Selection -----------------------------------------------------------------------------

void CleanerWindow::onEditorSelectionChanged()
{
    // While any table is pushing its selection to the editor, or taking one from it, the editor's
    // change is not reflected back into any table.
    if (updating_unused_selection_ || updating_lost_assets_selection_ || updating_lost_runtimes_selection_)
        return;
    const KorvaneEditor::Selector *selector = KorvaneEditor::Selection::getSelector();
    // A missing selector takes the default branch and clears every table's selection.
    switch (selector ? selector->getType() : -1) {
    case KorvaneEditor::SELECTOR_ASSETS:
    case KorvaneEditor::SELECTOR_RUNTIMES:
    case KorvaneEditor::SELECTOR_FILES: {
        // A runtime stands for its asset.
        Korvane::Vector<Korvane::KGUID> guids = static_cast<const KorvaneEditor::SelectorGUIDs *>(selector)->getGUIDs();
        // A runtime GUID is replaced by its asset's GUID, since the tables are keyed by assets.
        for (Korvane::KGUID &guid : guids) {
            if (asset_manager_->hasRuntime(guid))
                guid = asset_manager_->assetGUIDByRuntimeGUID(guid);
        }
        selectUnusedRows(guids);
        selectLostAssetRows(guids);
        selectLostRuntimeRows(guids);
        return;
    }
    case KorvaneEditor::SELECTOR_NODES: {
        Korvane::Vector<NodeKey> nodes;
        // Each node is keyed by the file it belongs to and its id, in the order it was selected.
        for (const Korvane::Ptr<Korvane::Node> &node : utils::getNodesInSelectOrder())
            nodes.append({nodeFileGUID(node), node->getID()});
        // The unused table has no node rows, so its selection is cleared.
        selectUnusedRows({});
        selectLostAssetRows(nodes);
        selectLostRuntimeRows(nodes);
        return;
    }
    default:
        selectUnusedRows({});
        selectLostAssetRows(Korvane::Vector<Korvane::KGUID>());
        selectLostRuntimeRows(Korvane::Vector<Korvane::KGUID>());
    }
}

void CleanerWindow::selectUnusedRows(const Korvane::Vector<Korvane::KGUID> &guids)
{
    QModelIndexList indexes;
    for (const Korvane::KGUID &guid : guids)
        indexes += unused_model_->indexesOf(guid);
    selectRows(unused_view_, updating_unused_selection_, indexes);
}

void CleanerWindow::selectLostAssetRows(const Korvane::Vector<Korvane::KGUID> &guids)
{
    QModelIndexList indexes;
    for (const Korvane::KGUID &guid : guids)
        indexes += lost_assets_model_->indexesOfAsset(guid);
    selectRows(lost_assets_view_, updating_lost_assets_selection_, indexes);
}

void CleanerWindow::selectLostAssetRows(const Korvane::Vector<NodeKey> &nodes)
{
    QModelIndexList indexes;
    for (const NodeKey &node : nodes)
        indexes += lost_assets_model_->indexesOfNode(node.file, node.id);
    selectRows(lost_assets_view_, updating_lost_assets_selection_, indexes);
}

void CleanerWindow::selectLostRuntimeRows(const Korvane::Vector<Korvane::KGUID> &guids)
{
    QModelIndexList indexes;
    for (const Korvane::KGUID &guid : guids)
        indexes += lost_runtimes_model_->indexesOfAsset(guid);
    selectRows(lost_runtimes_view_, updating_lost_runtimes_selection_, indexes);
}

void CleanerWindow::selectLostRuntimeRows(const Korvane::Vector<NodeKey> &nodes)
{
    QModelIndexList indexes;
    for (const NodeKey &node : nodes)
        indexes += lost_runtimes_model_->indexesOfNode(node.file, node.id);
    selectRows(lost_runtimes_view_, updating_lost_runtimes_selection_, indexes);
}

void CleanerWindow::selectRows(QTableView *view, bool &updating, const QModelIndexList &indexes)
{
    // Tables not made yet follow the editor's selection when they are.
    if (updating || !view)
        return;
    // Set while the selection changes, so the table's selectionChanged handler does not push it
    // back to the editor; restored when the scope ends.
    const QScopedValueRollback<bool> guard(updating, true);
    QItemSelection selection;
    for (const QModelIndex &index : indexes)
        selection.select(index, index);
    // ClearAndSelect with no indexes clears the table's selection.
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // Scrolls to the last matching row so at least it is on screen.
    if (!selection.isEmpty())
        view->scrollTo(selection.last().topLeft(), QAbstractItemView::EnsureVisible);
}

void CleanerWindow::onUnusedSelectionChanged()
{
    if (updating_unused_selection_)
        return;
    const QScopedValueRollback<bool> guard(updating_unused_selection_, true);
    applyGuidSelection(
        distinctGuids(unused_view_->selectionModel()->selectedIndexes(), UnusedAssetsTableModel::GuidRole));
}

void CleanerWindow::onLostAssetsSelectionChanged()
{
    if (updating_lost_assets_selection_)
        return;
    const QScopedValueRollback<bool> guard(updating_lost_assets_selection_, true);
    const QModelIndexList indexes = lost_assets_view_->selectionModel()->selectedIndexes();
    // Rows that resolve to nodes of the open world select those nodes; the files are selected only
    // when none does.
    if (selectLostAssetNodes(indexes))
        return;
    applyGuidSelection(distinctGuids(indexes, LostAssetsTableModel::AssetGuidRole));
}

void CleanerWindow::onLostRuntimesSelectionChanged()
{
    if (updating_lost_runtimes_selection_)
        return;
    const QScopedValueRollback<bool> guard(updating_lost_runtimes_selection_, true);
    const QModelIndexList indexes = lost_runtimes_view_->selectionModel()->selectedIndexes();
    Korvane::Vector<Korvane::KGUID> guids;
    for (const QModelIndex &index : indexes) {
        // Only column 0 is read, so each row adds its GUID once.
        if (index.column() == 0)
            guids.append(index.data(LostRuntimesTableModel::AssetGuidRole).value<Korvane::KGUID>());
    }
    // One row names one node, but only in its own file: the open world's node of that id is
    // another node when the row's user is another file.
    if (indexes.size() == lost_runtimes_model_->columnCount()) {
        // Exactly one row is selected when the index count equals the column count, one index per
        // cell.
        const QModelIndex &first = indexes.first();
        if (isOpenWorld(first.data(LostRuntimesTableModel::AssetGuidRole).value<Korvane::KGUID>())) {
            const Korvane::Ptr<Korvane::Node> node =
                Korvane::World::getNodeByID(first.data(LostRuntimesTableModel::NodeIdRole).toInt());
            if (!node.isNull()) {
                KorvaneEditor::SelectionAction::applySelection(
                    KorvaneEditor::SelectorNodes::createObjectsSelector({node}));
                return;
            }
        }
    }
    applyGuidSelection(guids);
}

bool CleanerWindow::selectLostAssetNodes(const QModelIndexList &indexes)
{
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
    Korvane::Hash<int> ids;
    const int columns = lost_assets_model_->columnCount();
    // The selected row count is estimated as indexes over columns: eight indexes in four columns
    // reserve two.
    nodes.reserve(columns > 0 ? indexes.size() / columns : 0);
    ids.reserve(columns > 0 ? indexes.size() / columns : 0);
    for (const QModelIndex &index : indexes) {
        bool is_int = false;
        // A value that is not an integer counts as id 0.
        int id = index.data(LostAssetsTableModel::NodeIdRole).toInt(&is_int);
        if (!is_int)
            id = 0;
        if (ids.contains(id))
            continue;
        const Korvane::Ptr<Korvane::Node> node = lostAssetRowNode(index);
        if (!node.isNull())
            nodes.append(node);
        // The id is recorded even when no node was found, so the other cells of that row are not
        // tried again.
        ids.insert(id);
    }
    // false lets the caller fall back to selecting the rows' files.
    if (nodes.empty())
        return false;
    KorvaneEditor::SelectionAction::applySelection(KorvaneEditor::SelectorNodes::createObjectsSelector(nodes));
    return true;
}

Korvane::Ptr<Korvane::Node> CleanerWindow::lostAssetRowNode(const QModelIndex &index) const
{
    const Korvane::KGUID file = index.data(LostAssetsTableModel::AssetGuidRole).value<Korvane::KGUID>();
    // Only rows whose file is the world asset currently open can name a node that exists right
    // now.
    if (!file.isValid() || asset_manager_->asset(file).isNull() || asset_manager_->assetType(file) != as::WORLD ||
        !isOpenWorld(file))
        return {};
    const QString name = index.data(LostAssetsTableModel::NodeNameRole).toString();
    bool is_int = false;
    int id = index.data(LostAssetsTableModel::NodeIdRole).toInt(&is_int);
    // With non-integers mapped to 0, only an explicit -1, as fillLostAssets gives rows with no
    // node, means no id.
    if (!is_int)
        id = 0;
    // A row with neither name nor id names no node.
    if (name.isEmpty() && id == -1)
        return {};
    Korvane::Ptr<Korvane::Node> node;
    // The id is tried first; the name is used only when the id finds nothing.
    if (id != -1)
        node = Korvane::World::getNodeByID(id);
    if (node.isNull() && !name.isEmpty())
        node = Korvane::World::getNodeByName(name.toUtf8().constData());
    // A node that is not shown in the editor is treated as not found.
    return !node.isNull() && node->isShowInEditorEnabled() ? node : Korvane::Ptr<Korvane::Node>();
}

bool CleanerWindow::isOpenWorld(const Korvane::KGUID &guid) const
{
    // Without world controls no file counts as the open world.
    return guid.isValid() && world_controls_ && guid == world_controls_->getWorldAssetGUID();
}

Korvane::KGUID CleanerWindow::nodeFileGUID(const Korvane::Ptr<Korvane::Node> &node) const
{
    // The search starts at the parent, so a layer node itself belongs to the layer or world that
    // contains it.
    Korvane::Ptr<Korvane::Node> ancestor = node->getParent();
    for (; !ancestor.isNull(); ancestor = ancestor->getParent()) {
        // The pointer is null when the ancestor is not a NodeLayer; the first layer found supplies
        // the file through its node path.
        const Korvane::Ptr<Korvane::NodeLayer> layer(ancestor);
        if (!layer.isNull())
            return core::toGUID(QString::fromUtf8(layer->getNodePath()));
    }
    // A node under no layer belongs to the open world, or to no file when there are no world
    // controls.
    return world_controls_ ? world_controls_->getWorldAssetGUID() : Korvane::KGUID();
}

} // namespace cleaner

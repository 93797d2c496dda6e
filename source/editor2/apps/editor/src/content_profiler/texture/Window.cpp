/*
 * Builds the texture profiler window. One side of a splitter holds a toolbar, a statistics row and
 * a sortable table; the other holds a treemap with its grouping choice. refresh() loads a new
 * texture list, and rebuild() replaces the rows while restoring the selection in both table and
 * treemap. The editor's selection, the table's and the treemap's are kept in step by three
 * handlers, with syncing_ stopping a change from echoing back. The table shows the model through a
 * filter proxy whose flags follow the location and core-assets settings. The statistics labels sum
 * video memory over the proxy's rows and over the selected rows.
 */
#include <content_profiler/texture/Window.h>

#include <content_profiler/texture/data/Location.h>
#include <content_profiler/texture/data/StreamingTexturesList.h>
#include <content_profiler/texture/data/TexturesList.h>
#include <content_profiler/texture/model/TexturesFilterProxyModel.h>
#include <content_profiler/texture/model/TexturesModel.h>
#include <content_profiler/texture/model/TreemapGroupings.h>

#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/widgets/CheckBox.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/widgets/HelpButton.h>
#include <editor_core/widgets/OverrideCursor.h>
#include <editor_core/widgets/Styles.h>
#include <editor_core/widgets/ToolbarRow.h>
#include <editor_core/widgets/TreemapView.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneWorld.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

namespace tprof {

namespace {

constexpr int RefreshMinWidth = 120;
constexpr int StatisticsSpacing = 32;
// Characters of a path the table keeps room for ("textures/props/crate_albedo.png").
constexpr int TypicalPathLength = 32;
// Key given to the help button attached next to Refresh.
const char HelpKey[] = "editor2/assets_optimize/content_profiler/texture_profiler";

QString memoryText(uint64_t bytes)
{
    return QString::fromUtf8(Korvane::String::memory(bytes).get());
}

// Sets the flag for one selection handler's run and clears it on every way out.
class SyncScope
{
public:
    // Each handler returns early while syncing_ is set, before opening its own scope, because an
    // inner scope's destructor would clear the flag while the outer run is still going.
    explicit SyncScope(bool &flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~SyncScope() { flag_ = false; }
    // Copying is deleted so that exactly one destructor clears the flag.
    SyncScope(const SyncScope &) = delete;
    SyncScope &operator=(const SyncScope &) = delete;

private:
    bool &flag_;
};

} // namespace

Window::Window(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent)
    : QWidget(parent)
    , asset_manager_(asset_manager)
    , scene_(&thumbnail_provider_)
    , list_(std::make_unique<TexturesList>(asset_manager))
{
    setWindowTitle(tr("Texture Profiler"));
    setObjectName(QStringLiteral("TextureProfiler"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(80);

    // Model and proxy are children of the window and are deleted with it.
    model_ = new TexturesModel(&thumbnail_provider_, this);
    proxy_ = new TexturesFilterProxyModel(this);
    proxy_->setDisplayCoreAssets(true);
    proxy_->setShowNotLoaded(false);
    proxy_->setSourceModel(model_);

    auto *left = new QWidget;
    auto *left_layout = new QVBoxLayout(left);
    left_layout->addWidget(new ToolbarRow(createToolbar()));
    left_layout->addWidget(new ToolbarRow(createStatisticsBar()));
    // Has to run after the proxy exists, since it sets the proxy as the table's model.
    createTableView();
    left_layout->addWidget(textures_view_);

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(createTreemapPanel());
    const int largest = std::numeric_limits<int>::max();
    // Two equal, very large sizes make the splitter share its width evenly between the panels.
    splitter->setSizes({largest, largest});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(width(), 500);

    // Without a selection instance, the window does not follow the editor's selection.
    if (KorvaneEditor::Selection *selection = KorvaneEditor::Selection::instance())
        connect(selection, &KorvaneEditor::Selection::changed, this, &Window::onEditorSelectionChanged);
    thumbnail_provider_.init(thumbnails);
}

Window::~Window() = default;

QBoxLayout *Window::createToolbar()
{
    auto *bar = new QHBoxLayout;
    // Adds 6 pixels of top margin to the layout's default margins.
    bar->setContentsMargins(bar->contentsMargins() + QMargins(0, 6, 0, 0));
    bar->addSpacing(6);
    bar->addWidget(new QLabel(tr("Location")));

    location_box_ = new ComboBox;
    location_box_->addItem(tr("From Video Memory"), int(FROM_VIDEO_MEMORY));
    location_box_->addItem(tr("From Viewport"), int(FROM_VIEWPORT));
    location_box_->setToolTip(
        tr("<p>Defines which textures are to be listed:</p><ul><li><b>From Video Memory</b> — lists only the textures "
           "that are currently loaded to the video memory</li><li><b>From Viewport</b> — lists only the textures "
           "displayed in the Editor viewport at the moment</li></ul>"));
    // The index is mapped through item data, so the combo's order need not match the Location
    // values.
    connect(location_box_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { setLocation(location_box_->itemData(index).toInt()); });
    bar->addWidget(location_box_);

    core_box_ = new CheckBox(tr("Display Core Assets"));
    core_box_->setChecked(display_core_assets_);
    core_box_->setToolTip(tr("<p>Enables or disables displaying of assets from the <b>core</b> folder.</p>"));
    // clicked fires only on user clicks, not on setChecked, so setDisplayCoreAssets updating the
    // box does not call back into itself.
    connect(core_box_, &QAbstractButton::clicked, this, &Window::setDisplayCoreAssets);
    bar->addWidget(core_box_);
    bar->addStretch(1);

    auto *container = new QWidget;
    auto *container_layout = new QHBoxLayout(container);
    container_layout->setContentsMargins(0, 0, 0, 0);
    auto *refresh_button = new QPushButton(tr("Refresh"));
    core::setButtonMinWidth(refresh_button, RefreshMinWidth);
    // The shared green style goes first, so any rules already on the button come later and take
    // precedence.
    refresh_button->setStyleSheet(QString::fromLatin1(Styles::GREEN_BUTTON_STYLE) + refresh_button->styleSheet());
    refresh_button->setToolTip(tr("Refresh the list of textures"));
    connect(refresh_button, &QPushButton::clicked, this, &Window::refresh);
    container_layout->addWidget(refresh_button);
    widgets::factory::createHelpButton(QString::fromLatin1(HelpKey), refresh_button, false);
    bar->addWidget(container);
    return bar;
}

QBoxLayout *Window::createStatisticsBar()
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(StatisticsSpacing);
    count_label_ = new QLabel;
    memory_label_ = new QLabel;
    selected_count_label_ = new QLabel;
    selected_memory_label_ = new QLabel;
    // The labels stay empty until updateStatistics() fills them.
    for (QLabel *label : {count_label_, memory_label_, selected_count_label_, selected_memory_label_})
        bar->addWidget(label);
    bar->addStretch(1);
    return bar;
}

void Window::createTableView()
{
    textures_view_ = new QTableView;
    textures_view_->setAlternatingRowColors(true);
    textures_view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    textures_view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    textures_view_->setContextMenuPolicy(Qt::CustomContextMenu);
    textures_view_->verticalHeader()->hide();
    textures_view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Stretch applies until showEvent switches the columns to content sizing once the model's
    // columns are known.
    textures_view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    textures_view_->setShowGrid(false);
    // A path too long for its column keeps its file name.
    textures_view_->setTextElideMode(Qt::ElideMiddle);
    // The table views the proxy, not the model, so its row indexes have to be mapped to reach the
    // model.
    textures_view_->setModel(proxy_);
    textures_view_->setSortingEnabled(true);
    // unique_ptr deletes the menu once exec returns; a null menu (empty selection) shows nothing.
    connect(textures_view_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        std::unique_ptr<QMenu> menu(createContextMenu());
        if (menu)
            menu->exec(textures_view_->viewport()->mapToGlobal(at));
    });
    // setModel replaces the selection model, so this connection has to come after it.
    connect(textures_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Window::onTableSelectionChanged);
}

QWidget *Window::createTreemapPanel()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Group By")));
    auto *group_box = new ComboBox;
    // The index goes to createGroupBy unchanged, so this order has to match that function's index
    // mapping.
    for (const QString &text : {tr("Default"), tr("Postfix"), tr("Texture Preset"), tr("Extension"), tr("Path"),
                                tr("Resolution"), tr("Format")})
        group_box->addItem(text);
    connect(group_box, qOverload<int>(&QComboBox::currentIndexChanged), this, &Window::setGroupBy);
    row->addWidget(group_box);
    row->addStretch(1);
    layout->addWidget(new ToolbarRow(row));

    auto *view = new widgets::TreemapView;
    layout->addWidget(view, 1);
    scene_.impl().setView(view);
    scene_.setGroupAlgo(std::make_unique<widgets::GroupByDefault<TextureItem>>());
    // Tiles are sized by each texture's video memory use.
    scene_.setWeightFunction([](const TextureItem &item) { return double(item.vram_usage); });
    connect(&scene_.selection(), &widgets::TreemapSelectionBase::selectionChanged, this,
            &Window::onTreemapSelectionChanged);
    return panel;
}

void Window::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QHeaderView *header = textures_view_->horizontalHeader();
    KORVANE_ASSERT((header->count() > 0) && (header->count() == textures_view_->model()->columnCount()));
    for (int section = 0; section < header->count(); ++section)
        header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
    // Every column sizes to its contents except the column shown first, which takes the remaining
    // width.
    header->setSectionResizeMode(header->logicalIndex(0), QHeaderView::Stretch);
    keepRoomForPaths();
}

void Window::keepRoomForPaths()
{
    const QHeaderView *header = textures_view_->horizontalHeader();
    const QAbstractItemView *view = textures_view_;  // where the column's size hint is public
    const int stretched = header->logicalIndex(0);
    // The width is both frames, the scroll bar, about 32 average characters of path, and each
    // other visible column at the larger of its header and content hints. For example, with frame
    // 1, scroll bar 14 and character width 7, that is 2 + 14 + 224 = 240 before the other columns.
    int width = 2 * textures_view_->frameWidth() + textures_view_->verticalScrollBar()->sizeHint().width() +
                textures_view_->fontMetrics().averageCharWidth() * TypicalPathLength;
    for (int section = 0; section < header->count(); ++section) {
        if (section != stretched && !header->isSectionHidden(section))
            width += std::max(header->sectionSizeHint(section), view->sizeHintForColumn(section));
    }
    textures_view_->setMinimumWidth(width);
}

void Window::refresh()
{
    // Shows a busy cursor for the load, restored when cursor goes out of scope.
    const core::OverrideCursor cursor;
    // Loaded aside: the rows shown point into the list they were made from until the model takes
    // the new one, so memory that runs out on the way leaves them as they were.
    auto loaded = std::make_unique<TexturesList>(asset_manager_);
    // The guard exists only in viewport location and lasts until refresh returns, covering the
    // load.
    std::optional<ForceStreamingGuard> streaming;
    if (location_ == FROM_VIEWPORT)
        streaming.emplace();
    loadStreamingTexturesList(*loaded);
    // The model gets the new list first; the swap then leaves list_ owning it and loaded holding
    // the old one, which is deleted on return after the model no longer uses it.
    rebuild([this, &loaded] {
        model_->reset(loaded.get());
        list_.swap(loaded);
    });
}

void Window::rebuild(const std::function<void()> &replace_rows)
{
    // The treemap and the table report their emptied selections while their rows are replaced:
    // those are no choice of the user's, so the editor keeps its selection, and the textures
    // still listed are selected again.
    const Korvane::Vector<Korvane::KGUID> selected = selectedAssets();
    {
        const SyncScope scope(syncing_);
        replace_rows();
        updateTreemap();
        selectInTable(selected);
        selectInTreemap(selected);
    }
    // Runs after the scope, so the labels count the rows and the selection as restored.
    updateStatistics();
}

void Window::updateTreemap()
{
    Korvane::Vector<TextureItem> items;
    items.reserve(size_t(list_->count()));
    // Core textures are left out unless displayed, following the same flag the proxy gets for the
    // table.
    for (int i = 0; i < list_->count(); ++i) {
        const TextureItem &item = list_->at(i);
        if (!item.is_core || display_core_assets_)
            items.append(item);
    }
    scene_.setItems(std::move(items));
}

void Window::setLocation(int location)
{
    KORVANE_ASSERT_MSG(location >= Location::FIRST && location < Location::SIZE,
                       "type >= Location::FIRST && type < Location::SIZE");
    // Repeated calls return here, so the currentIndexChanged emitted by setCurrentIndex below ends
    // at this check.
    if (location == location_)
        return;
    location_ = location;
    if (location_box_->currentData().toInt() != location)
        location_box_->setCurrentIndex(location_box_->findData(location));
    // Only the proxy flags are applied; a different set of textures appears at the next refresh.
    applyProxyFlags();
}

void Window::setDisplayCoreAssets(bool display)
{
    if (display == display_core_assets_)
        return;
    display_core_assets_ = display;
    if (core_box_->isChecked() != display)
        core_box_->setChecked(display);
    // Goes through rebuild so the treemap is refilled and the selection survives the proxy's
    // re-filtering.
    rebuild([this] { applyProxyFlags(); });
}

void Window::applyProxyFlags()
{
    proxy_->setDisplayCoreAssets(display_core_assets_);
    proxy_->setShowNotLoaded(false);
}

void Window::setGroupBy(int index)
{
    // An index createGroupBy does not handle gives null and leaves the current grouping in place.
    if (std::unique_ptr<TextureGroupAlgo> algo = createGroupBy(index, asset_manager_))
        scene_.setGroupAlgo(std::move(algo));
}

void Window::updateStatistics()
{
    uint64_t total = 0;
    // Counts the proxy's rows, so only textures that pass its filter are included.
    const int rows = proxy_->rowCount();
    for (int row = 0; row < rows; ++row)
        total += proxy_->index(row, 0).data(TexturesModel::VideoMemoryRole).toULongLong();
    count_label_->setText(QStringLiteral("Textures Count %1").arg(rows));
    memory_label_->setText(QStringLiteral("Total Textures Video Memory %1").arg(memoryText(total)));

    // selectedRows(0) gives one index per fully selected row.
    const QModelIndexList selected = textures_view_->selectionModel()->selectedRows(0);
    const bool any = !selected.isEmpty();
    selected_count_label_->setVisible(any);
    selected_memory_label_->setVisible(any);
    if (!any)
        return;
    uint64_t selected_total = 0;
    for (const QModelIndex &index : selected)
        selected_total += index.data(TexturesModel::VideoMemoryRole).toULongLong();
    selected_count_label_->setText(QStringLiteral("Selected Textures Count %1").arg(selected.size()));
    selected_memory_label_->setText(QStringLiteral("Selected Textures Video Memory %1").arg(memoryText(selected_total)));
}

void Window::onEditorSelectionChanged()
{
    if (syncing_)
        return;
    const SyncScope scope(syncing_);
    // With no runtimes selector, the table and treemap stay as they are.
    const KorvaneEditor::SelectorGUIDs *runtimes = KorvaneEditor::Selection::getSelectorRuntimes();
    if (!runtimes)
        return;
    selectInTable(runtimes->getGUIDs());
    selectInTreemap(runtimes->getGUIDs());
    updateStatistics();
}

void Window::onTableSelectionChanged()
{
    if (syncing_)
        return;
    const SyncScope scope(syncing_);
    const Korvane::Vector<Korvane::KGUID> guids = selectedAssets();
    selectInTreemap(guids);
    // The editor's changed signal arrives while syncing_ is set, so onEditorSelectionChanged
    // ignores it.
    applyToEditor(guids);
    updateStatistics();
}

void Window::onTreemapSelectionChanged()
{
    if (syncing_)
        return;
    const SyncScope scope(syncing_);
    // A texture without an asset has the empty GUID: it names no table row and nothing the
    // editor could select.
    Korvane::Vector<Korvane::KGUID> guids;
    // Invalid GUIDs are dropped before the table and editor see the list.
    for (const Korvane::KGUID &guid : scene_.selection().selectedPairs())
        if (guid.isValid())
            guids.append(guid);
    selectInTable(guids);
    applyToEditor(guids);
    updateStatistics();
}

Korvane::Vector<Korvane::KGUID> Window::selectedAssets() const
{
    Korvane::Vector<Korvane::KGUID> guids;
    Korvane::Hash<Korvane::KGUID> seen;
    // selectedIndexes lists every selected cell, so each row's GUID comes once per column; seen
    // keeps only the first, in selection order.
    for (const QModelIndex &index : textures_view_->selectionModel()->selectedIndexes()) {
        const Korvane::KGUID guid = index.data(TexturesModel::GuidRole).value<Korvane::KGUID>();
        if (!guid.isValid() || seen.contains(guid))
            continue;
        seen.insert(guid);
        guids.append(guid);
    }
    return guids;
}

void Window::selectInTable(const Korvane::Vector<Korvane::KGUID> &guids)
{
    QItemSelection selection;
    for (const Korvane::KGUID &guid : guids) {
        // GUIDs the model lacks, or that the proxy filters out, map to invalid indexes and are
        // skipped.
        const QModelIndex index = proxy_->mapFromSource(model_->indexOf(guid));
        if (index.isValid())
            selection.select(index, index);
    }
    // ClearAndSelect replaces the whole selection, so an empty list clears the table.
    textures_view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    // Scrolls only when one range was selected, typically a single texture chosen elsewhere.
    if (selection.size() == 1)
        textures_view_->scrollTo(selection.first().topLeft());
}

void Window::selectInTreemap(const Korvane::Vector<Korvane::KGUID> &guids)
{
    scene_.selection().selectPairs(guids);
}

void Window::applyToEditor(const Korvane::Vector<Korvane::KGUID> &guids)
{
    std::unique_ptr<KorvaneEditor::Selector> selector;
    // An empty list applies a null selector.
    if (!guids.empty())
        selector = KorvaneEditor::SelectorGUIDs::createRuntimesSelector(guids);
    KorvaneEditor::SelectionAction::applySelection(std::move(selector));
}

QMenu *Window::createContextMenu()
{
    const Korvane::Vector<Korvane::KGUID> guids = selectedAssets();
    if (guids.empty())
        return nullptr;
    auto *menu = new QMenu;
    // Each lambda copies guids, so the actions use the selection as it was when the menu opened.
    connect(menu->addAction(tr("Show Assets Using This One")), &QAction::triggered, this,
            [this, guids] { emit showWhoUsesAssets(guids); });
    QAction *nodes = menu->addAction(tr("Show World Nodes Using This One"));
    // Disabled while no world is loaded.
    nodes->setEnabled(Korvane::World::isLoaded());
    connect(nodes, &QAction::triggered, this, [this, guids] { emit showWhatNodesUseAssets(guids); });
    connect(menu->addAction(tr("Show Assets Used")), &QAction::triggered, this,
            [this, guids] { emit showWhatAssetsUsed(guids); });
    return menu;
}

void Window::assetChanged(Korvane::KGUID asset_guid)
{
    KORVANE_ASSERT(asset_guid.isValid());
    // The model is updated only when the list held the asset.
    if (list_->updateAsset(asset_guid))
        model_->updateAsset(asset_guid);
}

void Window::assetRemoved(Korvane::KGUID asset_guid)
{
    KORVANE_ASSERT(asset_guid.isValid());
    const QModelIndex row = proxy_->mapFromSource(model_->indexOf(asset_guid));
    // Checked before removal, since the row is gone afterwards.
    const bool was_selected = row.isValid() && textures_view_->selectionModel()->isRowSelected(row.row(), QModelIndex());
    if (!list_->removeAsset(asset_guid))
        return;
    // Resets the whole model from the list instead of removing one row.
    model_->reset(list_.get());
    if (was_selected) {
        // Clears under syncing_ so the table handler does not send an empty selection to the
        // editor.
        const SyncScope scope(syncing_);
        textures_view_->selectionModel()->clearSelection();
    }
}

void Window::restoreSettings(EditorSettings &settings)
{
    TextureProfilerSection &section = settings.textureProfiler();
    const QByteArray geometry = section.geometry.getBytes();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    // The stored value falls back to the current flag, and the setter does nothing when they
    // match.
    setDisplayCoreAssets(section.displayCoreAssets.getBool(display_core_assets_));
    const int location = section.location.getInt(location_);
    // A stored location outside the valid range is ignored and the current one kept.
    if (location >= Location::FIRST && location < Location::SIZE)
        setLocation(location);
}

void Window::saveSettings(EditorSettings &settings) const
{
    TextureProfilerSection &section = settings.textureProfiler();
    section.geometry.set(saveGeometry());
    section.displayCoreAssets.set(display_core_assets_);
    section.location.set(location_);
}

} // namespace tprof

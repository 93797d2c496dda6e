/*
 * Builds the surfaces tab and runs its refresh. The constructor wires the tree's selection model,
 * the editor selection and the treemap to SelectionSync, lays out the widgets, and hands the
 * filter button to Filter. It then sets viewport mode on the item creator, the treemap and the
 * filter without refreshing. update is the only place rows change. Under a Pause it collects,
 * replaces the tree rows, recounts, rebuilds the row index, and finally moves the items into the
 * treemap. A location change or a mask change reconfigures the creator and refreshes at once.
 */
#include <content_profiler/surface/SurfaceProfiler.h>

#include <content_profiler/surface/SortModel.h>
#include <content_profiler/surface/Treemap.h>
#include <content_profiler/surface/model/Item.h>

#include <editor_core/models/TreeItem.h>
#include <editor_core/models/TreeModel.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/timers/ScopeTimer.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/widgets/HelpButton.h>
#include <editor_core/widgets/Styles.h>
#include <editor_core/widgets/ToolbarRow.h>
#include <editor_core/widgets/TreeItemView.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneHashMap.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace prof {

namespace {

constexpr int RefreshMinWidth = 120;
constexpr int StatisticsSpacing = 32;
const char HelpKey[] = "editor2/assets_optimize/content_profiler/surface_profiler";

} // namespace

SurfaceProfiler::SurfaceProfiler(as::AssetManager *asset_manager, Thumbnails *thumbnails)
    : tree_model_(std::make_unique<core::TreeModel>())
    , sort_model_(std::make_unique<SortModel>())
    , item_creator_(asset_manager)
    , selection_sync_(this)
{
    tree_model_->setHeader(Item::headers());
    sort_model_->setSourceModel(tree_model_.get());
    tree_view_ = new TreeItemView(this);
    tree_view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_view_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The view shows the sort proxy, so its indexes must be mapped before they reach tree_model_.
    // SelectionSync does this with mapFromSource.
    tree_view_->setModel(sort_model_.get());

    // Created before the connections and setupUi, because both use treemap_.
    treemap_ = std::make_unique<Treemap>(&thumbnail_provider_);

    // The view creates its selection model in setModel, so this connection must come after the
    // model is set.
    connect(tree_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selection_sync_.onTreeSelectionChanged(); });
    // Without an editor Selection instance, editor changes are never mirrored into the tab. Tree
    // and treemap changes still go to the editor, through the static SelectionAction.
    if (KorvaneEditor::Selection *selection = KorvaneEditor::Selection::instance())
        connect(selection, &KorvaneEditor::Selection::changed, this, [this] { selection_sync_.onEditorSelectionChanged(); });
    connect(treemap_.get(), &Treemap::selectionChanged, this, [this] { selection_sync_.onTreemapSelectionChanged(); });

    thumbnail_provider_.init(thumbnails);
    setupUi();

    // filter_button_ is created inside setupUi, so the menu can only be attached after it.
    filter_.createMenu(filter_button_, tree_view_);
    connect(&filter_, &Filter::masksChanged, this, &SurfaceProfiler::on_masks_changed);

    // Viewport mode is set directly rather than through on_mode_changed, so construction triggers
    // no refresh.
    item_creator_.setMode(Mode::Viewport);
    treemap_->fillSortList(int(Mode::Viewport));
    filter_.setMode(int(Mode::Viewport));
}

SurfaceProfiler::~SurfaceProfiler()
{
    // The treemap sits in the splitter but belongs to the tab: out of the widget tree first, so
    // it is deleted once.
    treemap_->setParent(nullptr);
    // reset runs only after the treemap has left the splitter, so Qt's parent cleanup does not
    // delete it a second time.
    treemap_.reset();
}

void SurfaceProfiler::setupUi()
{
    auto *left = new QWidget;
    auto *left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 0, 0, 0);
    left_layout->addWidget(new ToolbarRow(createLocationBar()));
    left_layout->addWidget(new ToolbarRow(createStatisticsBar()));
    left_layout->addWidget(tree_view_);

    auto *splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(treemap_.get());
    const int largest = std::numeric_limits<int>::max();
    // Two equal oversized sizes are scaled down to the available width, so both halves get the
    // same share.
    splitter->setSizes({largest, largest});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
}

QBoxLayout *SurfaceProfiler::createLocationBar()
{
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Location")));
    auto *location = new ComboBox;
    location->addItem(tr("From Viewport"), int(Mode::Viewport));
    location->addItem(tr("From World"), int(Mode::World));
    // Connected after both items are added. Adding the first item moves the index from -1 to 0,
    // and this handler would otherwise refresh during construction. The mode is read from the
    // item's data, not from its position.
    connect(location, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, location](int) { on_mode_changed(Mode(location->currentData().toInt())); });
    bar->addWidget(location);
    bar->addStretch(1);
    return bar;
}

QBoxLayout *SurfaceProfiler::createStatisticsBar()
{
    auto *bar = new QHBoxLayout;
    surfaces_label_ = new QLabel;
    meshes_label_ = new QLabel;
    nodes_label_ = new QLabel;
    materials_label_ = new QLabel;
    // The materials label gets no spacing after it; the stretch then pushes the filter and refresh
    // buttons to the right.
    for (QLabel *label : {surfaces_label_, meshes_label_, nodes_label_}) {
        bar->addWidget(label);
        bar->addSpacing(StatisticsSpacing);
    }
    bar->addWidget(materials_label_);
    bar->addStretch(1);

    filter_button_ = new QToolButton;
    // Styled as an icon without a menu arrow: at 16 pixels the arrow's room would hide the icon.
    filter_button_->setObjectName(QStringLiteral("IconMenuButton"));
    filter_button_->setFixedSize(16, 16);
    filter_button_->setIcon(QIcon(QStringLiteral(":/images/icon_filter.png")));
    filter_button_->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(filter_button_);

    auto *refresh = new QPushButton(tr("Refresh"));
    refresh->setMinimumWidth(RefreshMinWidth);
    core::setButtonMinWidth(refresh, RefreshMinWidth);
    // The green style is placed first, so any rules already on the button come after it in the
    // sheet.
    refresh->setStyleSheet(QString::fromLatin1(Styles::GREEN_BUTTON_STYLE) + refresh->styleSheet());
    connect(refresh, &QPushButton::clicked, this, &SurfaceProfiler::update);
    bar->addWidget(refresh);
    bar->addWidget(widgets::factory::createHelpButton(QString::fromLatin1(HelpKey), nullptr, false));
    return bar;
}

void SurfaceProfiler::update()
{
    const ScopeTimer timer("SurfaceProfiler::update");
    // The rows and rectangles are replaced below; the selection changes this raises describe
    // rows that are going away, so none of them is mirrored anywhere. The editor keeps its
    // selection; the new rows start unselected.
    const SelectionSync::Pause pause(selection_sync_);
    // Collection runs under the pause too, in case gathering the rows stirs any of the three
    // selections.
    item_creator_.collect();

    // The index holds pointers to the old rows, so it is cleared before setChildren replaces them.
    selection_sync_.clearRowIndex();
    // Sorting is off while the rows are swapped. Turning it back on sorts the new rows once by the
    // current sort column.
    tree_view_->setSortingEnabled(false);
    Korvane::Vector<core::TreeItem *> rows;
    rows.reserve(item_creator_.items().size());
    for (const SurfaceItem &item : item_creator_.items())
        rows.append(Item::fromSurfaceItem(item));
    tree_model_->rootItem()->setChildren(rows);
    tree_view_->setSortingEnabled(true);

    // The counts and the row index read item_creator_'s items and the new tree rows. takeItems
    // therefore comes last, moving the items into the treemap.
    updateStatistics();
    selection_sync_.rebuildRowIndex();
    treemap_->setItems(item_creator_.takeItems());
}

void SurfaceProfiler::updateStatistics()
{
    const Korvane::Vector<SurfaceItem> &items = item_creator_.items();
    // Surfaces are counted as distinct surface indexes per mesh guid, so one surface drawn by
    // several nodes counts once. Example: two nodes each showing surfaces 0 and 1 of one mesh give
    // Surfaces: 2, Meshes: 1, Nodes: 2.
    Korvane::HashMap<Korvane::KGUID, Korvane::Hash<int>> surfaces;
    Korvane::Hash<int> nodes;
    Korvane::Hash<Korvane::KGUID> materials;
    surfaces.reserve(items.size());
    nodes.reserve(items.size());
    materials.reserve(items.size());
    for (const SurfaceItem &item : items) {
        surfaces[item.mesh_guid].insert(item.surface_index);
        nodes.insert(item.node_id);
        materials.insert(item.material_guid);
    }
    // Summed as 64 bits so that the total of the per-mesh set sizes cannot overflow a narrower
    // counter.
    uint64_t surface_count = 0;
    for (auto it = surfaces.begin(); it != surfaces.end(); ++it)
        surface_count += it->size();
    surfaces_label_->setText(QStringLiteral("Surfaces: %1").arg(surface_count));
    meshes_label_->setText(QStringLiteral("Meshes: %1").arg(uint(surfaces.size())));
    nodes_label_->setText(QStringLiteral("Nodes: %1").arg(uint(nodes.size())));
    materials_label_->setText(QStringLiteral("Materials: %1").arg(uint(materials.size())));
}

void SurfaceProfiler::on_mode_changed(Mode mode)
{
    // The creator, the sort metrics and the filter's columns are switched before the refresh, so
    // the new rows are collected and shown for the new mode.
    item_creator_.setMode(mode);
    treemap_->fillSortList(int(mode));
    filter_.setMode(int(mode));
    update();
}

void SurfaceProfiler::on_masks_changed(const Korvane::Vector<bool> &enabled, const Korvane::Vector<uint> &masks)
{
    // Masks take effect only at the next collection, so the refresh follows at once.
    item_creator_.setMasks(enabled, masks);
    update();
}

} // namespace prof

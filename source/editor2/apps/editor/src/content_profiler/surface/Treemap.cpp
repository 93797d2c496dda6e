/*
 * Keeps the rows of the latest refresh in items_ and lays them into the scene. The layout gives
 * each row its own rectangle, or, when collapsing is on and a weight exists, one rectangle per run
 * of rows with the same metric, mesh and surface. Every layout rebuilds shown_by_, which maps each
 * row to the row whose rectangle shows it, and members_, which maps each shown row to all rows it
 * stands for. selectedPairs and selectPairs translate through these maps. New items, a new metric
 * or the collapse box cause a full relayout; a new grouping only swaps the scene's group
 * algorithm.
 */
#include <content_profiler/surface/Treemap.h>

#include <content_profiler/surface/model/Item.h>
#include <content_profiler/surface/model/TreemapGroupings.h>

#include <core_base/widgets/TreemapGrouping.h>

#include <editor_core/widgets/CheckBox.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/widgets/ToolbarRow.h>
#include <editor_core/widgets/TreemapView.h>

#include <korvane/KorvaneHash.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace prof {

namespace {

Treemap::Pair pairOf(const SurfaceItem &item)
{
    return {item.node_id, item.surface_index};
}

// Ascending, NaN after every number and equal to itself: a strict weak order for any metric.
int compareMetrics(double a, double b)
{
    const bool a_nan = std::isnan(a);
    const bool b_nan = std::isnan(b);
    if (a_nan || b_nan)
        return int(a_nan) - int(b_nan);
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Whether two rows may share a rectangle: the same surface of the same mesh file with the same
// metric. NaN equals nothing, so such rows keep rectangles of their own.
bool sameShape(const SurfaceItem &a, double a_metric, const SurfaceItem &b, double b_metric)
{
    return a_metric == b_metric && a.mesh_guid == b.mesh_guid && a.surface_index == b.surface_index;
}

} // namespace

Treemap::Treemap(ThumbnailProvider *thumbnails)
    : scene_(thumbnails)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ToolbarRow(createToolbar()));
    auto *view = new widgets::TreemapView(this);
    layout->addWidget(view, 1);
    scene_.impl().setView(view);
    connect(&scene_.selection(), &widgets::TreemapSelectionBase::selectionChanged, this, &Treemap::selectionChanged);
    scene_.setGroupAlgo(std::make_unique<widgets::GroupByDefault<SurfaceItem>>());
    // The sort box is still empty here, so itemData gives an invalid variant, read as column 0.
    // The layout this ends in works on items_, which is still empty.
    select_sort(0);
}

Treemap::~Treemap() = default;

QBoxLayout *Treemap::createToolbar()
{
    auto *toolbar = new QHBoxLayout;
    toolbar->addWidget(new QLabel(tr("Group By"), this));
    ComboBox *group_box = createGroupByCombo();
    toolbar->addWidget(group_box);
    toolbar->addWidget(new QLabel(tr("Sort By"), this));
    sort_box_ = new ComboBox(this);
    sort_box_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    toolbar->addWidget(sort_box_);
    toolbar->addStretch(1);
    toolbar->addWidget(new QLabel(tr("Collapse the same"), this));
    combine_box_ = new CheckBox(this);
    toolbar->addWidget(combine_box_);

    // The combo's positions match select_group's cases: 0 Default, 1 Surface, 2 Prefix.
    connect(group_box, qOverload<int>(&QComboBox::currentIndexChanged), this, &Treemap::select_group);
    connect(sort_box_, qOverload<int>(&QComboBox::currentIndexChanged), this, &Treemap::select_sort);
    // clicked fires only on user clicks, so a setChecked call from code would not relayout.
    connect(combine_box_, &QAbstractButton::clicked, this, &Treemap::combine_changed);
    return toolbar;
}

ComboBox *Treemap::createGroupByCombo()
{
    auto *box = new ComboBox(this);
    box->addItem(tr("Default"));
    box->addItem(tr("Surface"));
    box->addItem(tr("Prefix"));
    return box;
}

void Treemap::setItems(Korvane::Vector<SurfaceItem> items)
{
    items_ = std::move(items);
    combine_changed();
}

void Treemap::fillSortList(int mode)
{
    // Clearing the box and adding its first item each change the current index. select_sort
    // therefore runs, and the first offered metric becomes the weight.
    sort_box_->clear();
    for (const auto &[title, column] : sortableColumns(mode))
        sort_box_->addItem(title, column);
}

Korvane::Vector<std::pair<QString, int>> Treemap::sortableColumns(int mode)
{
    const Korvane::Vector<QString> titles = Item::headers();
    const Korvane::Vector<int> modes = Item::columnModes();
    Korvane::Vector<std::pair<QString, int>> columns;
    // Starts at column 2, so the first two columns are never offered. A column's mode bits are
    // tested against the mode: a column marked 3 appears for both viewport (1) and world (2).
    for (int column = 2; column < int(titles.size()); ++column)
        if ((modes[column] & mode) && metricOfColumn(column))
            columns.append({titles[column], column});
    return columns;
}

Treemap::Pairs Treemap::membersOf(Pairs pairs) const
{
    const int given = int(pairs.size());
    // Only the entries given at the start are expanded, so appended members are not looked up
    // again. Example: a selected (5,0) whose members are [(5,0),(7,0)] gives [(5,0),(5,0),(7,0)].
    for (int i = 0; i < given; ++i) {
        const auto found = members_.find(pairs[i]);
        if (found == members_.end())
            continue;
        // A copy: appending may move the vector the found list would otherwise be read from.
        const Pairs members = *found;
        for (const Pair &member : members)
            pairs.append(member);
    }
    return pairs;
}

Treemap::Pairs Treemap::representativesOf(const Pairs &pairs) const
{
    Korvane::Hash<Pair> shown;
    shown.reserve(pairs.size());
    for (const Pair &pair : pairs)
        shown.insert(shown_by_.value(pair, Pair(-1, -1)));
    return shown.keys();
}

Treemap::Pairs Treemap::selectedPairs() const
{
    return membersOf(scene_.selection().selectedPairs());
}

void Treemap::selectPairs(const Pairs &pairs)
{
    scene_.selection().selectPairs(representativesOf(pairs));
}

void Treemap::select_group(int idx)
{
    switch (idx) {
    case 0:
        scene_.setGroupAlgo(std::make_unique<widgets::GroupByDefault<SurfaceItem>>());
        break;
    case 1:
        scene_.setGroupAlgo(createGroupBySurface());
        break;
    case 2:
        scene_.setGroupAlgo(createGroupByPrefix());
        break;
    // Any other index leaves the current group algorithm in place.
    default:
        break;
    }
}

void Treemap::select_sort(int idx)
{
    const int column = sort_box_->itemData(idx).toInt();
    // When the column has no metric the weight stays as it was, but the rows are still laid out
    // again.
    if (const Metric *metric = metricOfColumn(column))
        scene_.setWeightFunction(metric->value);
    combine_changed();
}

void Treemap::combine_changed()
{
    // Both maps are rebuilt on every layout, so keys of rows from an earlier refresh do not
    // survive.
    shown_by_.clear();
    members_.clear();
    shown_by_.reserve(items_.size());
    members_.reserve(items_.size());
    // Without a weight there is no collapsing order and nothing to size rectangles by: the rows
    // are only indexed until a metric is chosen.
    if (combine_box_->isChecked() && scene_.weight())
        layoutCollapsed();
    else
        layoutItems();
}

void Treemap::layoutItems()
{
    for (const SurfaceItem &item : items_) {
        const Pair pair = pairOf(item);
        shown_by_[pair] = pair;
        members_[pair].append(pair);
    }
    // Without a weight the maps are still filled, but the scene gets no rectangles.
    scene_.setItems(scene_.weight() ? items_ : Korvane::Vector<SurfaceItem>());
}

void Treemap::layoutCollapsed()
{
    // This return is required, because the code below reads items_[0].
    if (items_.empty()) {
        scene_.setItems({});
        return;
    }
    const Scene::WeightFunction weight = scene_.weight();
    // items_ itself is reordered, so items() changes order after a collapsed layout. The
    // metric-then-mesh-then-surface order puts rows of the same shape next to each other, which
    // the single pass below relies on. NaN rows sort last and never match, so each one starts its
    // own run.
    std::sort(items_.begin(), items_.end(), [&weight](const SurfaceItem &a, const SurfaceItem &b) {
        if (const int order = compareMetrics(weight(a), weight(b)))
            return order < 0;
        if (a.mesh_guid != b.mesh_guid)
            return a.mesh_guid < b.mesh_guid;
        return a.surface_index < b.surface_index;
    });

    Korvane::Vector<SurfaceItem> shown;
    shown.append(items_[0]);
    int head = 0;
    double head_metric = weight(items_[0]);
    // Example: sorted A(2, g1, s0), B(2, g1, s0), C(3, g1, s0). A is the first head; B matches it,
    // so B is shown by A and members[A] = [A, B]. C differs, is appended and becomes the head, so
    // members[C] = [C] and the scene gets [A, C]. Row 0 starts as the head, so it is not appended
    // twice.
    for (int i = 0; i < int(items_.size()); ++i) {
        const SurfaceItem &row = items_[i];
        const double metric = weight(row);
        if (i != head && !sameShape(row, metric, items_[head], head_metric)) {
            shown.append(row);
            head = i;
            head_metric = metric;
        }
        const Pair head_pair = pairOf(items_[head]);
        shown_by_[pairOf(row)] = head_pair;
        members_[head_pair].append(pairOf(row));
    }
    scene_.setItems(std::move(shown));
}

} // namespace prof

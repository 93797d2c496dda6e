#pragma once

#include <content_profiler/surface/model/SurfaceItem.h>
#include <content_profiler/surface/model/TreemapTraits.h>

#include <core_base/widgets/TreemapScene.h>

#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneVector.h>

#include <QString>
#include <QWidget>

#include <utility>

class CheckBox;
class ComboBox;
class QBoxLayout;
class ThumbnailProvider;

namespace prof {

// The treemap half of the surfaces tab: a toolbar ("Group By", "Sort By", "Collapse the same")
// over a treemap of the surface rows, weighted by the chosen metric. Collapsed, the rows that
// draw the same surface of the same mesh file with the same metric share one rectangle; the
// panel keeps which rectangle shows which rows, so selections translate both ways. Its choices
// are not stored. GUI thread only.
class Treemap : public QWidget
{
    Q_OBJECT

public:
    // A row's key: (node id, surface index).
    using Pair = std::pair<int, int>;
    using Pairs = Korvane::Vector<Pair>;
    using Scene = widgets::TreemapScene<SurfaceItem>;

    // `thumbnails` (may be null) gives the rectangles' mesh icons and must outlive the panel.
    explicit Treemap(ThumbnailProvider *thumbnails);
    ~Treemap() override;

    // The rows of a refresh; they are laid out at once.
    void setItems(Korvane::Vector<SurfaceItem> items);
    // Offers the metrics of a location mode (1 viewport, 2 world) and makes the first the weight.
    void fillSortList(int mode);
    // The metric columns a location mode offers: (displayed title, column), in column order.
    static Korvane::Vector<std::pair<QString, int>> sortableColumns(int mode);

    // The pairs followed by the rows each stands for (duplicates kept).
    Pairs membersOf(Pairs pairs) const;
    // The distinct pairs whose rectangles show these rows; (-1, -1) for a row unknown here.
    Pairs representativesOf(const Pairs &pairs) const;
    // Every row the selected rectangles stand for.
    Pairs selectedPairs() const;
    // Selects the rectangles that show these rows.
    void selectPairs(const Pairs &pairs);

    const Scene &scene() const { return scene_; }
    Scene &scene() { return scene_; }
    const Korvane::Vector<SurfaceItem> &items() const { return items_; }

signals:
    void selectionChanged();

private slots:
    void select_group(int idx);
    void select_sort(int idx);
    void combine_changed();

private:
    QBoxLayout *createToolbar();
    ComboBox *createGroupByCombo();
    void layoutItems();
    void layoutCollapsed();

    ComboBox *sort_box_ = nullptr;
    CheckBox *combine_box_ = nullptr;
    Korvane::Vector<SurfaceItem> items_;
    Scene scene_;
    Korvane::HashMap<Pair, Pair> shown_by_;
    Korvane::HashMap<Pair, Pairs> members_;
};

} // namespace prof

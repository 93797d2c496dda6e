#pragma once

#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

#include <utility>

namespace core {
class TreeItem;
}

namespace prof {

class SurfaceProfiler;

// Keeps the surfaces tab's tree rows, its treemap rectangles and the editor's node selection in
// step, each following the others. Rows are known by (node id, surface index). A handler runs
// only when no other one is running, so a selection it sets never comes back into the tab.
class SelectionSync
{
public:
    using Pair = std::pair<int, int>;
    using Pairs = Korvane::Vector<Pair>;

    explicit SelectionSync(SurfaceProfiler *profiler);

    // While it lives no handler runs: for a refresh, whose selection changes describe rows that
    // are going away.
    class Pause
    {
    public:
        explicit Pause(SelectionSync &sync)
            : flag_(sync.syncing_)
            , was_set_(sync.syncing_)
        {
            flag_ = true;
        }
        ~Pause() { flag_ = was_set_; }
        Pause(const Pause &) = delete;
        Pause &operator=(const Pause &) = delete;

    private:
        bool &flag_;
        bool was_set_;
    };

    // Indexes the tree rows of the last refresh by their keys.
    void rebuildRowIndex();
    // Forgets the tree rows: they are about to be replaced.
    void clearRowIndex();

    void onTreeSelectionChanged();
    void onEditorSelectionChanged();
    void onTreemapSelectionChanged();

    // Selects exactly the tree rows of these keys; scrolls to the first one.
    void selectInTree(const Pairs &pairs);
    // Selects the rows' nodes in the editor (a node inside a node reference: the outermost
    // reference as a whole), also when there are none.
    static void applyToEditor(const Pairs &pairs);

private:
    SurfaceProfiler *profiler_;
    Korvane::HashMap<Pair, core::TreeItem *> row_index_;
    bool syncing_ = false;
};

// The outermost node reference at or above `node` (through parents, else possessors); null when
// there is none.
Korvane::Ptr<Korvane::Node> outermostNodeReference(const Korvane::Ptr<Korvane::Node> &node);

} // namespace prof

#pragma once

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

#include <vector>

namespace KorvaneEditor {

// Where nodes stood before the node actions moved them, so undo puts them back exactly: parent
// (or root, in the world or not), place among the siblings, local transform. Each node is noted
// right before its own move; restoring goes backwards, so every move is taken back in the state
// it was made in.
class NodePlacements
{
public:
    void clear() { places_.clear(); }
    // Notes where the node stands now; an empty handle is skipped.
    void record(const Korvane::Ptr<Korvane::Node> &node);
    // Puts the noted nodes back, last noted first.
    void restore() const;

private:
    struct Place
    {
        Korvane::Ptr<Korvane::Node> node;
        Korvane::Ptr<Korvane::Node> parent;
        int index;
        bool in_world;
        Korvane::Math::dmat4 transform;
    };

    std::vector<Place> places_;
};

} // namespace KorvaneEditor

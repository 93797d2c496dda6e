#pragma once

#include <editor_core/undo/Action.h>
#include <editor_core/undo/NodePlacements.h>

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

namespace KorvaneEditor {

// Nodes moving under a new parent (none: to the world's roots), in order from `index` on
// (-1: after the last), each keeping its world transform; undo() puts them back.
class ReparentNodesAction final : public Action
{
public:
    ReparentNodesAction(const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes,
                        const Korvane::Ptr<Korvane::Node> &parent, int index);

    void apply() override;
    void undo() override;

private:
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes_;
    Korvane::Ptr<Korvane::Node> parent_;
    int index_;
    NodePlacements places_;
};

} // namespace KorvaneEditor

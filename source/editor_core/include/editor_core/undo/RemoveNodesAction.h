#pragma once

#include <editor_core/undo/Action.h>
#include <editor_core/undo/NodePlacements.h>

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

namespace KorvaneEditor {

// Nodes leaving the world with their subtrees, in order; undo() puts each back in its place.
// The action keeps the nodes alive meanwhile.
class RemoveNodesAction final : public Action
{
public:
    explicit RemoveNodesAction(const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes);

    void apply() override;
    void undo() override;

private:
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes_;
    NodePlacements places_;
};

} // namespace KorvaneEditor

#pragma once

#include <editor_core/undo/Action.h>
#include <editor_core/undo/NodePlacements.h>

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

namespace KorvaneEditor {

// New nodes joining the world. Engine calls that make nodes put them in the world already;
// apply() adds the nodes that are not (as roots), undo() takes them all out and a redo puts
// them back where they were.
class CreateNodesAction final : public Action
{
public:
    explicit CreateNodesAction(const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes);

    void apply() override;
    void undo() override;

private:
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes_;
    NodePlacements places_;
    bool undone_ = false;
};

} // namespace KorvaneEditor

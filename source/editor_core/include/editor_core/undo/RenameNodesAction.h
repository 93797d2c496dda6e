#pragma once

#include <editor_core/undo/Action.h>

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

namespace KorvaneEditor {

// Nodes taking new names, the i-th node the i-th name; undo() gives back the names from before.
// Each renamed node is announced by the editor logic's onNodeRenamed, so the windows that show
// names follow the history too.
class RenameNodesAction final : public Action
{
public:
    RenameNodesAction(const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes,
                      const Korvane::Vector<Korvane::String> &names);

    void apply() override;
    void undo() override;

private:
    static void rename(const Korvane::Ptr<Korvane::Node> &node, const Korvane::String &name);

    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes_;
    Korvane::Vector<Korvane::String> names_;
    Korvane::Vector<Korvane::String> previous_;
};

} // namespace KorvaneEditor

#pragma once

#include <editor_core/undo/Action.h>

#include <memory>

namespace KorvaneEditor {

class Selector;

// Setting the selection as an undoable step: apply() selects the action's selector (nothing for
// none), undo() gives back the selection that was there before.
class SelectionAction final : public Action
{
public:
    explicit SelectionAction(std::unique_ptr<Selector> selector);
    ~SelectionAction() override;

    // Selects `selector` (none: nothing): recorded in the open undo group, else applied at once
    // without an undo step of its own.
    static void applySelection(std::unique_ptr<Selector> selector);

    void apply() override;
    void undo() override;
    bool modifiesWorld() const override { return false; }

private:
    std::unique_ptr<Selector> selector_;
    std::unique_ptr<Selector> previous_;
};

} // namespace KorvaneEditor

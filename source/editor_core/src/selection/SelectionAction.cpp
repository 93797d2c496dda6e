/*
 * Changes the selection as an undoable action inside an open undo group, and directly otherwise.
 * The action owns its target and, once applied, a clone of the selector it replaced; apply and
 * undo install clones so both stay intact for repeated use.
 */
#include <editor_core/selection/SelectionAction.h>

#include <editor_core/selection/Selection.h>
#include <editor_core/selection/Selector.h>
#include <editor_core/undo/Undo.h>

namespace KorvaneEditor {

namespace {

std::unique_ptr<Selector> copyOf(const Selector *selector)
{
    return selector ? selector->clone() : nullptr;
}

} // namespace

SelectionAction::SelectionAction(std::unique_ptr<Selector> selector)
    : selector_(std::move(selector))
{
}

SelectionAction::~SelectionAction() = default;

void SelectionAction::applySelection(std::unique_ptr<Selector> selector)
{
    if (Undo::isGroupOpen())
        Undo::apply(std::make_unique<SelectionAction>(std::move(selector)));
    else
        Selection::setSelector(std::move(selector));
}

void SelectionAction::apply()
{
    // The old selector is cloned first, because setSelector destroys the one it replaces.
    previous_ = copyOf(Selection::getSelector());
    Selection::setSelector(copyOf(selector_.get()));
}

void SelectionAction::undo()
{
    Selection::setSelector(copyOf(previous_.get()));
}

} // namespace KorvaneEditor

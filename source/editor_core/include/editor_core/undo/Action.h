#pragma once

namespace KorvaneEditor {

// One change the undo history can take back. apply() makes the change (again, on redo) and
// notes what undo() needs to restore the state before it.
class Action
{
public:
    Action() = default;
    virtual ~Action();
    Action(const Action &) = delete;
    Action &operator=(const Action &) = delete;

    virtual void apply() = 0;
    virtual void undo() = 0;
    // False for actions that change only the editor's state, such as the selection.
    virtual bool modifiesWorld() const { return true; }
};

} // namespace KorvaneEditor

/*
 * Keeps the undo and redo history as steps, each holding a list of actions and an id. A single
 * Undo instance, held in theUndo, is reached through static methods; without one, apply runs
 * actions without recording them. begin and commit nest and collect actions into one group step,
 * which the outermost commit records only if it is not empty. Recording a new step clears the redo
 * list. worldState gives the id of the latest step that modified the world, so callers can compare
 * it with a value they stored earlier.
 */
#include <editor_core/undo/Undo.h>

#include <editor_core/core/ReserveOneMore.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/undo/UndoPrivate.h>

#include <korvane/Assert.h>

#include <QPointer>

#include <algorithm>

namespace KorvaneEditor {

namespace {

// A QPointer, so instance() returns null once the Undo is deleted.
QPointer<Undo> theUndo;

} // namespace

Undo::Undo(QObject *parent)
    : QObject(parent)
    , private_(new UndoPrivate(this))
{
    SOFT_ASSERT(!theUndo);
    theUndo = this;
    depr::g.undo = private_;
}

Undo::~Undo()
{
    // Cleared only if the global still points to this instance's private object.
    if (depr::g.undo == private_)
        depr::g.undo = nullptr;
}

Undo *Undo::instance()
{
    return theUndo;
}

bool Undo::Step::modifiesWorld() const
{
    return std::any_of(actions.begin(), actions.end(),
                       [](const std::unique_ptr<Action> &a) { return a->modifiesWorld(); });
}

Undo::Step Undo::newStep()
{
    Step step;
    // Ids count up from 1, and reset() leaves last_id_ alone, so ids stay unique across resets.
    step.id = ++last_id_;
    return step;
}

void Undo::begin()
{
    SOFT_ASSERT(theUndo);
    // Only the outermost begin opens a new step; nested begins just go one level deeper.
    if (theUndo->group_depth_ == 0) {
        // The room its commit needs, before the group opens.
        core::reserveOneMore(theUndo->undo_steps_);
        theUndo->group_ = theUndo->newStep();
    }
    ++theUndo->group_depth_;
}

void Undo::commit()
{
    SOFT_ASSERT(theUndo && theUndo->group_depth_ > 0);
    Undo &undo = *theUndo;
    // An empty group leaves the history as it was, redo list included.
    if (--undo.group_depth_ > 0 || undo.group_.actions.empty())
        return;
    undo.undo_steps_.push_back(std::move(undo.group_));
    // The moved-from step is reset before it is used again.
    undo.group_ = Step();
    undo.redo_steps_.clear();
    emit undo.changed();
}

void Undo::group(const std::function<void()> &steps)
{
    begin();
    try {
        steps();
    } catch (...) {
        // Closing on an exception keeps the depth balanced and records the actions that already
        // ran.
        commit();
        throw;
    }
    commit();
}

bool Undo::isGroupOpen()
{
    return theUndo && theUndo->group_depth_ > 0;
}

void Undo::apply(std::unique_ptr<Action> action)
{
    SOFT_ASSERT(action);
    if (!theUndo) {
        action->apply();
        return;
    }
    Undo &undo = *theUndo;
    // The record's room is made before the change: a change that could not be recorded could
    // never be undone, and the world's new state would go untold.
    Step step;
    if (undo.group_depth_ > 0) {
        core::reserveOneMore(undo.group_.actions);
    } else {
        step = undo.newStep();
        // Room made now, so the push_back after the change needs no allocation.
        step.actions.reserve(1);
        core::reserveOneMore(undo.undo_steps_);
    }
    action->apply();
    // Read after apply and before the action is moved away.
    const bool world = action->modifiesWorld();
    if (undo.group_depth_ > 0) {
        undo.group_.actions.push_back(std::move(action));
    } else {
        step.actions.push_back(std::move(action));
        undo.undo_steps_.push_back(std::move(step));
        undo.redo_steps_.clear();
        emit undo.changed();
    }
    if (world)
        emit undo.worldModified();
}

bool Undo::canUndo()
{
    // No undo or redo while a group is open.
    return theUndo && theUndo->group_depth_ == 0 && !theUndo->undo_steps_.empty();
}

bool Undo::canRedo()
{
    return theUndo && theUndo->group_depth_ == 0 && !theUndo->redo_steps_.empty();
}

void Undo::undo()
{
    SOFT_ASSERT(theUndo && theUndo->group_depth_ == 0);
    Undo &undo = *theUndo;
    if (undo.undo_steps_.empty())
        return;
    // Room for the step taken back before its actions run, as in apply().
    core::reserveOneMore(undo.redo_steps_);
    Step step = std::move(undo.undo_steps_.back());
    undo.undo_steps_.pop_back();
    // Actions are undone in reverse order, while redo applies them in their original order.
    for (auto action = step.actions.rbegin(); action != step.actions.rend(); ++action)
        (*action)->undo();
    const bool world = step.modifiesWorld();
    undo.redo_steps_.push_back(std::move(step));
    emit undo.changed();
    if (world)
        emit undo.worldModified();
}

void Undo::redo()
{
    SOFT_ASSERT(theUndo && theUndo->group_depth_ == 0);
    Undo &undo = *theUndo;
    if (undo.redo_steps_.empty())
        return;
    core::reserveOneMore(undo.undo_steps_);
    Step step = std::move(undo.redo_steps_.back());
    undo.redo_steps_.pop_back();
    for (const std::unique_ptr<Action> &action : step.actions)
        action->apply();
    const bool world = step.modifiesWorld();
    undo.undo_steps_.push_back(std::move(step));
    emit undo.changed();
    if (world)
        emit undo.worldModified();
}

void Undo::reset()
{
    if (!theUndo)
        return;
    Undo &undo = *theUndo;
    // The world stays as the history left it, under the same name.
    undo.base_state_ = worldState();
    undo.undo_steps_.clear();
    undo.redo_steps_.clear();
    undo.group_ = Step();
    undo.group_depth_ = 0;
    emit undo.changed();
}

uint64_t Undo::worldState()
{
    if (!theUndo)
        return 0;
    const Undo &undo = *theUndo;
    // An open group that has already changed the world counts as the latest state.
    if (undo.group_depth_ > 0 && undo.group_.modifiesWorld())
        return undo.group_.id;
    const auto step = std::find_if(undo.undo_steps_.rbegin(), undo.undo_steps_.rend(),
                                   [](const Step &s) { return s.modifiesWorld(); });
    // Example: with steps 3, which modifies the world, and 4, which does not, the result is 3;
    // with no such step, base_state_.
    return step != undo.undo_steps_.rend() ? step->id : undo.base_state_;
}

} // namespace KorvaneEditor

#pragma once

#include <editor_core/undo/Action.h>

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class UndoPrivate;

namespace KorvaneEditor {


// The editor's undo history. Every change is an action; apply() runs one and records it, as a
// step of its own or, between begin() and commit(), as part of the open group. Groups nest:
// the outermost commit makes one step of everything applied since the outermost begin. A new
// step drops what could be redone. The instance is made once (by the presenter) and reached
// through instance(); without one, apply() runs the action and records nothing. While it lives
// its service side (UndoPrivate) is published in depr::g.undo. GUI thread only.
class Undo : public QObject
{
    Q_OBJECT

public:
    explicit Undo(QObject *parent = nullptr);
    ~Undo() override;

    static Undo *instance();

    static void begin();
    // Closes the innermost group; a commit without a begin is a soft assertion.
    static void commit();
    static bool isGroupOpen();
    // Runs `steps` in a group of its own. When they throw, the group closes all the same with
    // the actions applied so far, which undo takes back, and the exception goes on: the history
    // never stays open.
    static void group(const std::function<void()> &steps);
    static void apply(std::unique_ptr<Action> action);

    static bool canUndo();
    static bool canRedo();
    // Takes back / makes again the latest step, its actions in reverse / in order. Not while a
    // group is open (soft assertion).
    static void undo();
    static void redo();
    // Forgets every step and the open group.
    static void reset();

    // Names the state of the world the history has brought it to: the latest step that changed
    // the world and is not undone (the open group counts once it holds such an action). Undoing
    // and redoing back to a state gives its name again; steps that change only the editor's
    // state, and forgetting the history, leave the name as it is. 0 without an instance.
    static uint64_t worldState();

signals:
    // A step was added, undone or redone, or the history was reset.
    void changed();
    // An action that changes the world was applied, undone or redone.
    void worldModified();

private:
    struct Step
    {
        // Unique for the life of the history: the name of the world state the step leads to.
        uint64_t id = 0;
        std::vector<std::unique_ptr<Action>> actions;

        bool modifiesWorld() const;
    };

    Step newStep();

    // A Qt child of the history.
    UndoPrivate *private_;
    std::vector<Step> undo_steps_;
    std::vector<Step> redo_steps_;
    Step group_;
    int group_depth_ = 0;
    uint64_t last_id_ = 0;
    // The world state that precedes every step kept.
    uint64_t base_state_ = 0;
};

} // namespace KorvaneEditor

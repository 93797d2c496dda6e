#pragma once

#include <editor_core/undo/Action.h>

#include <QObject>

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
    static void apply(std::unique_ptr<Action> action);

    static bool canUndo();
    static bool canRedo();
    // Takes back / makes again the latest step, its actions in reverse / in order. Not while a
    // group is open (soft assertion).
    static void undo();
    static void redo();
    // Forgets every step and the open group.
    static void reset();

signals:
    // A step was added, undone or redone, or the history was reset.
    void changed();
    // An action that changes the world was applied, undone or redone.
    void worldModified();

private:
    using Step = std::vector<std::unique_ptr<Action>>;

    static bool modifiesWorld(const Step &step);

    // A Qt child of the history.
    UndoPrivate *private_;
    std::vector<Step> undo_steps_;
    std::vector<Step> redo_steps_;
    Step group_;
    int group_depth_ = 0;
};

} // namespace KorvaneEditor

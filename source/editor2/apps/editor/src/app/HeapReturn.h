#pragma once

#include <editor_core/timers/Timer.h>

#include <korvane/KorvaneHeap.h>

#include <QObject>

#include <cstdint>

namespace KorvaneEditor {

// Tells from the heap's figures, taken once a second, when big work has ended: no work the editor
// knows of is under way (`Korvane::Heap::Work`: its jobs, its bakes) and what the program holds
// has stopped moving, both for longer than the pauses within one work. Until then, the work takes
// back what it freed a moment ago at no cost; the heap's free memory is given back once in each
// such quiet stretch. What the program holds need not shrink: a big picture kept open holds its
// pixels, and the rest still goes back once nothing moves.
class HeapReturnPolicy
{
public:
    // A change smaller than this in what the program holds is the editor at rest.
    static constexpr uint64_t RestingChange = uint64_t(4) << 20;
    // Quiet figures in a row, a second apart, before the work counts as ended: longer than a user
    // pauses between the pieces of one work (pictures moved in one after another, a few seconds
    // apart), each of which takes the buffers the one before freed.
    static constexpr int QuietFigures = 10;
    // Less free memory is not worth faulting in again.
    static constexpr uint64_t WorthReturning = uint64_t(16) << 20;

    // Whether the heap's free memory goes back now, given the figures taken now.
    bool shouldReturn(const Korvane::Heap::Figures &now);

private:
    bool has_figures_ = false;
    uint64_t last_in_use_ = 0;
    int quiet_figures_ = 0;
    bool returned_ = false;
};

// Gives the heap's free memory back to the system once big work has ended (a picture import,
// a bake, a package, a world closed), so that the other programs of the user get it for as long
// as the editor runs; the heap's figures tell when, whatever the work was.
class HeapReturn : public QObject
{
public:
    static constexpr int IntervalMs = 1000;

    // Watches `heap` (the program's heap unless a test gives another).
    explicit HeapReturn(QObject *parent,
                        const Korvane::Heap::Backend &heap = {Korvane::Heap::figures, Korvane::Heap::releaseFree});

private:
    void check();

    Korvane::Heap::Backend heap_;
    HeapReturnPolicy policy_;
    core::Timer timer_;
};

} // namespace KorvaneEditor

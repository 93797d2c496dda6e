#pragma once

class QThreadPool;

namespace KorvaneEditor {

// Keeps Qt's thread pool to threads that run. Qt splits picture work (format conversions, smooth
// scaling, the style sheet's pictures) over its global pool and waits for every piece, and a
// piece handed to a thread the system refused to start never runs: the editor would wait for it
// for good, and so would Qt's own teardown. So the pool's threads are started once, before any
// picture work, and kept, each with a stack sized for that work; the pool never asks for a thread
// beyond them, and a piece finds one of them free or waits for one that runs.
class PoolThreads
{
public:
    // Starts up to `wanted` threads in `pool` and keeps them for good; how many run. The system's
    // room for each is tried with a thread of our own first (refusals logged), so while it has
    // none the pool is left untouched; 0 then, and picture work split over the pool would wait
    // for a thread that never comes.
    static int keep(QThreadPool *pool, int wanted);
};

} // namespace KorvaneEditor

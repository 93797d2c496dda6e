#pragma once

#include <cstdint>

namespace Korvane {

// The program's heap as a whole: what it holds, and giving back to the system the memory it
// keeps free for reuse. glibc's heap unless a heap that takes malloc's place installs its own
// (the editor's scalable heap does, source/engine/heap/).
class Heap
{
public:
    struct Figures
    {
        // Bytes the program holds, blocks mapped on their own included.
        uint64_t in_use = 0;
        // Bytes the heap keeps for reuse that still take memory: what `releaseFree` gives back.
        uint64_t free = 0;
        // Big work under way now (`Work`), whichever heap answers.
        int work_under_way = 0;
    };

    // Marks big work under way for as long as it lives (a job, a bake): what the heap keeps free
    // is what such work takes again a moment later, so it is not given back meanwhile. Any thread.
    class Work
    {
    public:
        Work();
        ~Work();
        Work(const Work &) = delete;
        Work &operator=(const Work &) = delete;
    };

    // What a heap that takes malloc's place tells and does instead of glibc's.
    struct Backend
    {
        Figures (*figures)();
        void (*release_free)();
    };

    // The installed heap's figures, and the work under way.
    static Figures figures();
    // Gives the heap's free memory back to the system; the next work that needs it takes it
    // again, at the cost of its pages being faulted in anew.
    static void releaseFree();
    // Called before main, by the heap that replaced glibc's; `backend` must live until the
    // program ends.
    static void install(const Backend &backend);
};

} // namespace Korvane

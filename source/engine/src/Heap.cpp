/*
 * Reports heap use and hands free heap memory back through a replaceable backend, glibc's by
 * default. figures asks the installed backend for its numbers and adds how many Work objects are
 * alive, each raising a shared counter for its lifetime. install keeps only a pointer, so a
 * backend must outlive its time as the installed one.
 */
#include <korvane/KorvaneHeap.h>

#include <korvane/KorvaneLargeBlocks.h>

#include <atomic>
#include <malloc.h>

namespace Korvane {

namespace {

Heap::Figures glibcFigures()
{
    const struct mallinfo2 info = ::mallinfo2();
    // Blocks glibc maps on its own (hblkhd) are held, and go back when freed.
    return {uint64_t(info.uordblks + info.hblkhd) + LargeBlocks::bytesHeld(), uint64_t(info.fordblks)};
}

void glibcReleaseFree()
{
    ::malloc_trim(0);
}

const Heap::Backend GlibcHeap{glibcFigures, glibcReleaseFree};
std::atomic<const Heap::Backend *> g_backend{&GlibcHeap};
std::atomic<int> g_work_under_way{0};

} // namespace

Heap::Work::Work()
{
    g_work_under_way.fetch_add(1, std::memory_order_relaxed);
}

Heap::Work::~Work()
{
    g_work_under_way.fetch_sub(1, std::memory_order_relaxed);
}

Heap::Figures Heap::figures()
{
    Figures figures = g_backend.load(std::memory_order_acquire)->figures();
    figures.work_under_way = g_work_under_way.load(std::memory_order_relaxed);
    return figures;
}

void Heap::releaseFree()
{
    g_backend.load(std::memory_order_acquire)->release_free();
}

void Heap::install(const Backend &backend)
{
    // Release pairs with the acquire loads in figures and releaseFree, so a caller that picks up
    // the new backend sees it fully built.
    g_backend.store(&backend, std::memory_order_release);
}

} // namespace Korvane

#pragma once

#include <cstdint>

// Heap in use by the program and its peak, counted by replacements of the C allocation
// functions: every program that calls these counts all of its heap (Qt's, the engine's and
// the standard library's alike).
namespace bench {

int64_t heapInUse();
// Starts a new peak at the heap in use now, and returns that amount: the base to subtract.
int64_t resetHeapPeak();
// The most heap held beyond `base` since the last reset.
int64_t heapPeakSince(int64_t base);

} // namespace bench

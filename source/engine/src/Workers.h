#pragma once

#include <functional>

// The engine's worker threads, for work that splits into independent pieces: the rows of a
// render, of a full-screen pass or of a picture. A call hands its pieces out in order to whichever
// of its threads is free, the calling thread among them, and returns once every piece is done.
// What a piece computes must not depend on the thread that runs it or on the other pieces, so the
// result is the same on one thread as on many. Calls may come from several threads at once and
// from inside a piece.
//
// A piece that throws (a band whose buffer finds no room) is caught on the thread that ran it;
// the pieces of its call not yet begun are dropped, and once none runs the first exception leaves
// the call on the caller's thread. The threads go on to the next call.

namespace Korvane::detail {

// The threads a call may use: the number set by setWorkerThreads, else the processors this
// process may run on.
int workerThreads();
// 0 gives back the processors' number.
void setWorkerThreads(int threads);

// Runs run(0) to run(count - 1), on several threads when there are more than one.
void parallelFor(int count, const std::function<void(int index)> &run);

// Runs `fill` over bands of the rows 0 to rows - 1 (first and last row of each band); a picture
// of fewer rows than a band runs on the calling thread alone.
void forEachRowBand(int rows, const std::function<void(int first, int last)> &fill);

} // namespace Korvane::detail

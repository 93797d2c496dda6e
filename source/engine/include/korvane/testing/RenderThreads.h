#pragma once

namespace Korvane::testing {

// The threads the renderer and the engine's picture work use, any number from 1; 0 gives back
// the processors the process may run on.
void setRenderThreads(int threads);

} // namespace Korvane::testing

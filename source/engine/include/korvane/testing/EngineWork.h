#pragma once

namespace Korvane::testing {

// Background work of the engine that the stand-in does not do: tests set what a real engine
// would report.
void setBaking(bool baking);
void setNumCompiledShaders(int count);

} // namespace Korvane::testing

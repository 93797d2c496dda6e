#pragma once

#include <vector>

namespace Korvane::testing {

// Scripts the next random draws of Game: each of them takes the next fraction (0 to 1 of the
// asked range) instead of the generator; once they are used up the generator goes on.
void scriptGameRandomDraws(const std::vector<double> &fractions);

} // namespace Korvane::testing

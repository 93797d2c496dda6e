#pragma once

namespace Korvane {

// The light baker. The stand-in bakes nothing; tests say when a bake is under way.
class BakeLighting
{
public:
    static bool isBaking();
};

} // namespace Korvane

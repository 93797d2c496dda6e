#pragma once

namespace Korvane {

// The engine's debug visualizer, as far as the editor sets up its node icons. The stand-in
// draws nothing and remembers the settings.
class Visualizer
{
public:
    // Size in pixels of the icons drawn at node positions.
    static void setSize(int size);
    static int getSize();
    // The texture atlas of the node icons.
    static void setTextureName(const char *name);
    static const char *getTextureName();
};

} // namespace Korvane

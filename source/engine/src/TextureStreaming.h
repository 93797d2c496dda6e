#pragma once

#include <cstdint>

namespace Korvane::detail {

// The renderer's streamed textures: those of the materials on the enabled surfaces of the
// world's enabled nodes, in the order they were first used. Each frame loads what is used;
// under forced streaming only what the frame drew. GUI thread only.
struct TextureStreaming
{
    // After the frame's visibility step.
    static void update(uint64_t frame);
    static void unloadAll();
    // Forgets every texture (the engine shuts down).
    static void reset();
    // Prints the list as "render_streaming_textures_list" does.
    static void printList();
};

} // namespace Korvane::detail

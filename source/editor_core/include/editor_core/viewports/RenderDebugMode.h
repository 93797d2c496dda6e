#pragma once

// What a scene viewport shows in place of the lit picture. The numbers are the engine's; the
// editor puts overlays on a viewport for some of them.
enum RenderDebugMode
{
    RENDER_DEBUG_NONE = 0,
    // Light intensity mapped to colours up to a chosen maximum: the light-meter slider shows.
    RENDER_DEBUG_LIGHT_METER = 20,
    // Texels per screen pixel of the textures, and of their mip levels: the density legend shows.
    RENDER_DEBUG_TEXTURE_SCREEN_DENSITY = 36,
    RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS = 37,
};

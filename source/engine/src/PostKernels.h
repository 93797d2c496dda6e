#pragma once

#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneTextures.h>

#include <vector>

namespace Korvane::detail {

// A manual material's full-screen pass: reads the inputs (and, inside a viewport's events,
// the G-buffer of the render under way) and writes the textures bound to the target.
struct PostKernel
{
    const char *name;
    void (*run)(const Material &material, const RenderTarget &target, const std::vector<Ptr<Texture>> &inputs);
};

// The kernel of that name, or null.
const PostKernel *findPostKernel(const char *name);

struct GBuffer;
// The G-buffer of the render whose events are running; null outside them.
const GBuffer *activeGBuffer();
void setActiveGBuffer(const GBuffer *gbuffer);

} // namespace Korvane::detail

#pragma once

#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneTextures.h>

#include <vector>

// One round of full-screen passes: binds the output textures to the render target for as long
// as it lives, in slot order, and unbinds them when it goes.
class RenderRitual
{
public:
    RenderRitual(const Korvane::Ptr<Korvane::RenderTarget> &target,
                 const std::vector<Korvane::Ptr<Korvane::Texture>> &outputs);
    ~RenderRitual();
    RenderRitual(const RenderRitual &) = delete;
    RenderRitual &operator=(const RenderRitual &) = delete;

    // One pass of the material over the outputs with the inputs in order. An empty material
    // logs an error and draws nothing.
    void render(const Korvane::Ptr<Korvane::Material> &material,
                const std::vector<Korvane::Ptr<Korvane::Texture>> &inputs = {});
    // Every output becomes the source scaled to its size, each pixel the mean of the source
    // pixels it covers (a plain copy at the same size).
    void copyTexture2D(const Korvane::Ptr<Korvane::Texture> &source);
    // Every output filled with the colour.
    void setColor(const Korvane::Math::vec4 &color);

private:
    Korvane::Ptr<Korvane::RenderTarget> target_;
    std::vector<Korvane::Ptr<Korvane::Texture>> outputs_;
};

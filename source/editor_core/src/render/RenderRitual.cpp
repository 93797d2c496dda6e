/*
 * Binds a list of output textures to a render target's color slots for as long as the object
 * lives, and unbinds them when it is destroyed. In between, render() has a material draw into that
 * target with the given input textures. copyTexture2D() copies or rescales one source image into
 * every output, and setColor() fills every output with one color.
 */
#include <editor_core/render/RenderRitual.h>

#include <korvane/KorvaneLog.h>


using Korvane::Ptr;
using Korvane::Texture;

RenderRitual::RenderRitual(const Ptr<Korvane::RenderTarget> &target, const std::vector<Ptr<Texture>> &outputs)
    : target_(target)
    , outputs_(outputs)
{
    // With no target nothing is bound, and the destructor then has nothing to unbind.
    if (!target_)
        return;
    for (size_t slot = 0; slot < outputs_.size(); ++slot)
        target_->bindColorTexture(int(slot), outputs_[slot]);
}

RenderRitual::~RenderRitual()
{
    if (target_)
        target_->unbindColorTextures();
}

void RenderRitual::render(const Ptr<Korvane::Material> &material, const std::vector<Ptr<Texture>> &inputs)
{
    if (!material) {
        Korvane::Log::error("RenderRitual::render(): no material, nothing is drawn\n");
        return;
    }
    // A null target_ is passed through as it is.
    material->renderScreen(target_, inputs);
}

void RenderRitual::copyTexture2D(const Ptr<Texture> &source)
{
    if (!source || source->isEmpty())
        return;
    for (const Ptr<Texture> &output : outputs_) {
        // Null or empty outputs are skipped, and so is an output that is the source texture
        // itself, which already holds the content.
        if (!output || output->isEmpty() || output.raw() == source.raw())
            continue;
        const Ptr<Korvane::Image> &to = output->getImage();
        const Ptr<Korvane::Image> &from = source->getImage();
        // When size and format both match, the pixels are copied directly with no temporary image.
        if (from->getWidth() == to->getWidth() && from->getHeight() == to->getHeight() &&
            from->getFormat() == to->getFormat()) {
            to->copy(from, 0, 0, 0, 0, to->getWidth(), to->getHeight());
            continue;
        }
        // Shrinking averages the covered pixels.
        const Ptr<Korvane::Image> scaled =
            from->getWidth() != to->getWidth() || from->getHeight() != to->getHeight()
                ? Korvane::Image::create(from, to->getWidth(), to->getHeight(), Korvane::Image::FILTER_LINEAR)
                : Korvane::Image::create(from);
        // The format is matched after scaling, so the final copy always goes between images of one
        // size and format.
        if (scaled->getFormat() != to->getFormat())
            scaled->convertToFormat(to->getFormat());
        to->copy(scaled, 0, 0, 0, 0, to->getWidth(), to->getHeight());
    }
}

void RenderRitual::setColor(const Korvane::Math::vec4 &color)
{
    // Null outputs are skipped; empty ones are still filled.
    for (const Ptr<Texture> &output : outputs_)
        if (output)
            output->fill(color);
}

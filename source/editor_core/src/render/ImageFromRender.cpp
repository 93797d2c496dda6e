/*
 * Flips a non-empty image vertically unless the renderer reports being flipped.
 */
#include <editor_core/render/ImageFromRender.h>

#include <korvane/KorvaneRender.h>

void convertImageFromRender(const Korvane::Ptr<Korvane::Image> &image)
{
    if (image && !image->isEmpty() && !Korvane::Render::isFlipped())
        image->flipY();
}

/*
 * Records the renderer's debug material names so that restore() can later replace the current list
 * with exactly the recorded names.
 */
#include <editor_core/render/RenderDebugMaterials.h>

#include <korvane/KorvaneRender.h>

void RenderDebugMaterials::save()
{
    names_.clear();
    for (int i = 0; i < Korvane::Render::getNumDebugMaterials(); ++i)
        names_.emplace_back(Korvane::Render::getDebugMaterial(i));
}

void RenderDebugMaterials::restore() const
{
    // Clearing first keeps restore from appending the names to ones already present.
    Korvane::Render::clearDebugMaterials();
    for (const std::string &name : names_)
        Korvane::Render::addDebugMaterial(name.c_str());
}

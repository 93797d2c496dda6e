/*
 * Scope guards for the engine render settings of an impostor render. Each constructor reads the
 * current value, sets the value the render needs, and its destructor writes the saved value back.
 * `RenderStateScope` uses the engine's own save and restore of render states rather than a field.
 */
#include <tools/impostor_grabber/RenderSettingsScope.h>

#include <korvane/KorvaneRender.h>

namespace Impostors {

ShaderCompileModeScope::ShaderCompileModeScope()
    : saved_(Korvane::Render::getShadersCompileMode())
{
    Korvane::Render::setShadersCompileMode(1);
}

ShaderCompileModeScope::~ShaderCompileModeScope()
{
    Korvane::Render::setShadersCompileMode(saved_);
}

ViewSettingsScope::ViewSettingsScope()
    : supersampling_(Korvane::Render::getSupersampling())
    , distance_scale_(Korvane::Render::getDistanceScale())
{
    Korvane::Render::setSupersampling(1.0f);
    Korvane::Render::setDistanceScale(10.0f);
}

ViewSettingsScope::~ViewSettingsScope()
{
    Korvane::Render::setSupersampling(supersampling_);
    Korvane::Render::setDistanceScale(distance_scale_);
}

RenderStateScope::RenderStateScope(int width, int height)
{
    // The states are saved before they are cleared, so the destructor's restore brings back what
    // the caller had.
    Korvane::RenderState::saveState();
    Korvane::RenderState::clearStates(true);
    Korvane::RenderState::setViewport(0, 0, width, height);
}

RenderStateScope::~RenderStateScope()
{
    Korvane::RenderState::restoreState();
}

NodeShownScope::NodeShownScope(const Korvane::Ptr<Korvane::Node> &node)
    : node_(node)
    , enabled_(node->isEnabled())
{
    node_->setEnabled(true);
}

NodeShownScope::~NodeShownScope()
{
    node_->setEnabled(enabled_);
}

} // namespace Impostors

#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

// Engine render settings that an impostor render changes for as long as it runs and puts back
// when it ends (also when it runs out of memory), so no change spans two engine frames.

namespace Impostors {

// Shader compile mode 1.
class ShaderCompileModeScope
{
public:
    ShaderCompileModeScope();
    ~ShaderCompileModeScope();
    ShaderCompileModeScope(const ShaderCompileModeScope &) = delete;
    ShaderCompileModeScope &operator=(const ShaderCompileModeScope &) = delete;

private:
    int saved_;
};

// Supersampling 1 and distance scale 10: a view is drawn at the size asked, with every level of
// detail of the object.
class ViewSettingsScope
{
public:
    ViewSettingsScope();
    ~ViewSettingsScope();
    ViewSettingsScope(const ViewSettingsScope &) = delete;
    ViewSettingsScope &operator=(const ViewSettingsScope &) = delete;

private:
    float supersampling_;
    float distance_scale_;
};

// A cleared render state whose viewport rectangle is (0, 0, width, height).
class RenderStateScope
{
public:
    RenderStateScope(int width, int height);
    ~RenderStateScope();
    RenderStateScope(const RenderStateScope &) = delete;
    RenderStateScope &operator=(const RenderStateScope &) = delete;
};

// The node enabled, as the bake keeps the node it grabs disabled in the world and draws it only
// while it is looked at.
class NodeShownScope
{
public:
    explicit NodeShownScope(const Korvane::Ptr<Korvane::Node> &node);
    ~NodeShownScope();
    NodeShownScope(const NodeShownScope &) = delete;
    NodeShownScope &operator=(const NodeShownScope &) = delete;

private:
    Korvane::Ptr<Korvane::Node> node_;
    bool enabled_;
};

} // namespace Impostors

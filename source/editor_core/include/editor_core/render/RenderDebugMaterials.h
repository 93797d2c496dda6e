#pragma once

#include <string>
#include <vector>

// Keeps the engine's debug materials so a tool can replace them for a while and put them back.
class RenderDebugMaterials
{
public:
    void save();
    // The saved list replaces the engine's current one.
    void restore() const;

private:
    std::vector<std::string> names_;
};

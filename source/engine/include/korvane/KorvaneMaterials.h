#pragma once

#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

namespace Korvane {

// A material of the engine as far as the editor names it: shader compilation reports which
// material it works on.
class Material : public APIInterface
{
public:
    static Ptr<Material> create(const char *name);

    const char *getName() const { return name_.get(); }
    void setName(const char *name) { name_ = name; }

private:
    explicit Material(const char *name);
    ~Material() override;

    String name_;
};

// The engine's material library settings.
class Materials
{
public:
    // Whether the engine compiles every shader of every material ahead of use; off by default.
    static bool isPrecompileAllShaders();
    static void setPrecompileAllShaders(bool enabled);
};

} // namespace Korvane

#include <korvane/KorvaneMaterials.h>

#include <korvane/KorvaneBakeLighting.h>
#include <korvane/KorvaneRender.h>
#include <korvane/testing/EngineWork.h>

#include <atomic>

namespace Korvane {

namespace {

std::atomic<bool> precompileAllShaders{false};
std::atomic<bool> baking{false};
std::atomic<int> numCompiledShaders{0};

} // namespace

Material::Material(const char *name)
    : name_(name)
{
}

Material::~Material() = default;

Ptr<Material> Material::create(const char *name)
{
    return Ptr<Material>(new Material(name));
}

bool Materials::isPrecompileAllShaders()
{
    return precompileAllShaders.load();
}

void Materials::setPrecompileAllShaders(bool enabled)
{
    precompileAllShaders.store(enabled);
}

bool BakeLighting::isBaking()
{
    return baking.load();
}

int Render::getNumCompiledShaders()
{
    return numCompiledShaders.load();
}

namespace testing {

void setBaking(bool value)
{
    baking.store(value);
}

void setNumCompiledShaders(int count)
{
    numCompiledShaders.store(count);
}

} // namespace testing

} // namespace Korvane

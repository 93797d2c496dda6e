#include <tools/impostor_grabber/ImpostorLights.h>

#include <korvane/KorvaneWorld.h>

#include <new>

namespace Impostors {

namespace {

constexpr Korvane::Math::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

Korvane::Math::dvec3 negated(const Korvane::Math::dvec3 &v)
{
    return {-v.x, -v.y, -v.z};
}

// A new white light, made in the world and set up by `setUp`; one whose set-up runs out of memory
// leaves the world again, as the grab that wanted it never gets it to release.
template <typename SetUp>
Korvane::Ptr<Korvane::LightWorld> makeLight(const SetUp &setUp)
{
    Korvane::Ptr<Korvane::LightWorld> light = Korvane::LightWorld::create();
    try {
        light->setColor(White);
        setUp(*light.get());
    } catch (const std::bad_alloc &) {
        Korvane::World::removeNode(light);
        throw;
    }
    return light;
}

} // namespace

Korvane::Ptr<Korvane::LightWorld> makeLayerLight()
{
    return makeLight([](Korvane::LightWorld &light) {
        light.setScattering(1);
        light.setEnabled(false);
    });
}

Korvane::Ptr<Korvane::LightWorld> makeVegetationLight()
{
    return makeLight([](Korvane::LightWorld &light) {
        light.setScattering(0);
        light.setNumShadowCascades(4);
        light.setShadowCascadeBorder(0, 0.02f);
        light.setShadowCascadeBorder(1, 0.08f);
        light.setShadowCascadeBorder(2, 0.32f);
        light.setShadowResolution(5);
        light.setShadowMode(0);
        light.setEnabled(false);
    });
}

void releaseLight(Korvane::Ptr<Korvane::LightWorld> &light)
{
    // The light was made in the world; it must not stay there, to be saved with it.
    if (light)
        Korvane::World::removeNode(light);
    light = {};
}

Korvane::Math::dmat4 cameraLightTransform(const Korvane::Math::dmat4 &imodelview, CameraLight light)
{
    const Korvane::Math::dvec3 x = imodelview.getColumn3(0);
    const Korvane::Math::dvec3 y = imodelview.getColumn3(1);
    const Korvane::Math::dvec3 z = imodelview.getColumn3(2);
    Korvane::Math::dmat4 m;
    switch (light) {
    case CameraLight::A:
        m.setColumn3(0, z);
        m.setColumn3(1, y);
        m.setColumn3(2, x);
        break;
    case CameraLight::B:
        m.setColumn3(0, z);
        m.setColumn3(1, y);
        m.setColumn3(2, negated(x));
        break;
    case CameraLight::C:
        m.setColumn3(0, x);
        m.setColumn3(1, z);
        m.setColumn3(2, y);
        break;
    case CameraLight::D:
        m.setColumn3(0, x);
        m.setColumn3(1, z);
        m.setColumn3(2, negated(y));
        break;
    }
    return m;
}

} // namespace Impostors

#pragma once

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

// The lights that the lit impostor grabs add to their views. Each is made disabled and is
// enabled only while a view renders.

namespace Impostors {

// The light of a lighting layer: white, scattering mode 1.
Korvane::Ptr<Korvane::LightWorld> makeLayerLight();
// The light of the vegetation grabs: white, scattering mode 0, four shadow cascades.
Korvane::Ptr<Korvane::LightWorld> makeVegetationLight();
// Takes the light out of the world and lets it go.
void releaseLight(Korvane::Ptr<Korvane::LightWorld> &light);

// The vegetation lights, set relative to the view camera: A along its right, B its left, C its
// up and D its down.
enum class CameraLight
{
    A,
    B,
    C,
    D,
};

// The light's world rotation (no translation) from the camera's inverse modelview.
Korvane::Math::dmat4 cameraLightTransform(const Korvane::Math::dmat4 &imodelview, CameraLight light);

} // namespace Impostors

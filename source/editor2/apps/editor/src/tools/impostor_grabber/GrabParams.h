#pragma once

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

namespace Impostors {

// What every grab of one bake renders with: the node, the fitted camera set-up and the atlas
// geometry. Copied by value into each grab task.
struct GrabParams
{
    Korvane::Ptr<Korvane::Node> node;
    // The camera distance of the set-up (3 x the bound-sphere radius).
    float distance = 0.0f;
    Korvane::Math::mat4 projection;
    // Element thetaIndex * numPhi + phiIndex.
    Korvane::Vector<Korvane::Math::dmat4> modelviews;
    int cellWidth = 0;
    int cellHeight = 0;
    int supersampling = 1;
    int numPhi = 0;
    int numTheta = 0;
    // Dilation of the colours around the object, in atlas pixels.
    int padding = 0;
};

} // namespace Impostors

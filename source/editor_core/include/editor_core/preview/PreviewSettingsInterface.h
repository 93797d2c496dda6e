#pragma once

#include <korvane/KorvaneMathLib.h>

// What the asset preview keeps between runs: two display switches and the last camera view.
// The editor implements it over its settings; the preview manager only holds a reference.
class PreviewSettingsInterface
{
public:
    // The preview camera: where it stands and what it orbits.
    struct View
    {
        Korvane::Math::dmat4 transform;
        Korvane::Math::dvec3 target;
        Korvane::Math::dvec3 angles;
        float distance = 0.0f;
    };

    virtual ~PreviewSettingsInterface() = default;

    virtual bool isShowEnvironment(bool default_value) const = 0;
    virtual void setShowEnvironment(bool show) = 0;
    virtual bool isAutoRotate(bool default_value) const = 0;
    virtual void setAutoRotate(bool rotate) = 0;
    // False when nothing usable is stored; fields read before a short record ends stay changed.
    virtual bool loadView(View &view) const = 0;
    virtual void saveView(const View &view) = 0;
};

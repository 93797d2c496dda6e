#pragma once

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvanePtr.h>

#include <cstdint>

namespace Korvane {

// A view of the world: where it looks from (the modelview, world to camera space, looking along
// the camera's -Z with +Y up), a perspective projection and the viewport mask that picks which
// surfaces it sees. The default looks from the origin along -Z with a 60 degree vertical field
// of view, aspect 1, near 0.1, far 10000 and every mask bit.
class Camera : public APIInterface
{
public:
    static Ptr<Camera> create();

    // A rigid transform (rotation and translation).
    void setModelview(const Math::dmat4 &modelview) { modelview_ = modelview; }
    const Math::dmat4 &getModelview() const { return modelview_; }
    // Camera to world: the camera's place and axes in the world.
    Math::dmat4 getIModelview() const;
    Math::dvec3 getPosition() const { return getIModelview().getTranslate(); }

    // The vertical field of view in degrees, width / height, and the clip distances.
    void setPerspective(float fov, float aspect, float znear, float zfar);
    float getFov() const { return fov_; }
    float getAspect() const { return aspect_; }
    float getZNear() const { return znear_; }
    float getZFar() const { return zfar_; }
    // Whether the projection sees anything: finite values, a field of view in (0, 180), a
    // positive aspect and 0 < near < far. A degenerate camera draws nothing.
    bool isValid() const;

    void setViewportMask(uint32_t mask) { viewport_mask_ = mask; }
    uint32_t getViewportMask() const { return viewport_mask_; }

private:
    Camera() = default;

    Math::dmat4 modelview_;
    float fov_ = 60.0f;
    float aspect_ = 1.0f;
    float znear_ = 0.1f;
    float zfar_ = 10000.0f;
    uint32_t viewport_mask_ = 0xffffffffu;
};

} // namespace Korvane

#pragma once

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvanePtr.h>

#include <cstdint>

namespace Korvane {

// A view of the world: where it looks from (the modelview, world to camera space, looking along
// the camera's -Z with its +Y up; Math::lookAt makes one that stands upright in the world, whose
// Z axis is up), its projection and the viewport mask that picks which surfaces it
// sees. A camera made with setPerspective keeps its field of view and takes the aspect of
// whatever it renders into; one given a projection matrix keeps that matrix as it is. The
// default looks from the origin along -Z with a 60 degree vertical field of view, aspect 1,
// near 0.1, far 10000 and every mask bit.
class Camera : public APIInterface
{
public:
    static Ptr<Camera> create();

    // A rigid transform (rotation and translation).
    void setModelview(const Math::dmat4 &modelview);
    const Math::dmat4 &getModelview() const { return modelview_; }
    // Camera to world: the camera's place and axes in the world, its first three columns the
    // camera's right, up and back axes.
    const Math::dmat4 &getIModelview() const { return imodelview_; }
    Math::dvec3 getPosition() const { return imodelview_.getTranslate(); }

    const Math::mat4 &getProjection() const { return projection_; }
    void setProjection(const Math::mat4 &projection);
    // The vertical field of view in degrees, width / height, and the clip distances.
    void setPerspective(float fov, float aspect, float znear, float zfar);
    // The vertical field of view in degrees; 0 for a camera with a fixed projection matrix.
    float getFov() const { return fov_; }
    float getAspect() const { return aspect_; }
    float getZNear() const { return znear_; }
    float getZFar() const { return zfar_; }
    // The projection for a render of that aspect (width / height).
    Math::mat4 getAspectCorrectedProjection(float aspect) const;
    // Whether the perspective sees anything: a finite modelview, a field of view in (0, 180), a
    // positive aspect and 0 < near < far. A degenerate camera, or one with a fixed projection
    // matrix, is not drawn from by the engine's frames.
    bool isValid() const;

    // Surfaces are drawn only when their viewport mask shares a bit with this one.
    void setViewportMask(uint32_t mask) { viewport_mask_ = mask; }
    uint32_t getViewportMask() const { return viewport_mask_; }

private:
    Camera();
    ~Camera() override = default;

    Math::dmat4 modelview_;
    Math::dmat4 imodelview_;
    // Before the projection: the constructor makes it from them.
    float fov_ = 60.0f;
    float aspect_ = 1.0f;
    float znear_ = 0.1f;
    float zfar_ = 10000.0f;
    Math::mat4 projection_;
    uint32_t viewport_mask_ = 0xffffffffu;
};

} // namespace Korvane

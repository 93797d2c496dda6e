#pragma once

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvanePtr.h>

#include <cstdint>

namespace Korvane {

// Where a render looks from: the modelview (world to camera; the camera looks along its -Z
// axis with Y up) and the projection. A camera made with setPerspective keeps its field of
// view and takes the aspect of whatever it renders into; one given a projection matrix keeps
// that matrix as it is.
class Camera : public APIInterface
{
public:
    static Ptr<Camera> create();

    const Math::dmat4 &getModelview() const { return modelview_; }
    void setModelview(const Math::dmat4 &modelview);
    // The inverse of the modelview: the camera's world transform, its first three columns the
    // camera's right, up and back axes.
    const Math::dmat4 &getIModelview() const { return imodelview_; }
    Math::dvec3 getPosition() const { return imodelview_.getTranslate(); }

    const Math::mat4 &getProjection() const { return projection_; }
    void setProjection(const Math::mat4 &projection);
    void setPerspective(float fov, float aspect, float znear, float zfar);
    // The vertical field of view in degrees; 0 for a camera with a fixed projection matrix.
    float getFov() const { return fov_; }
    float getZNear() const { return znear_; }
    float getZFar() const { return zfar_; }
    // The projection for a render of that aspect (width / height).
    Math::mat4 getAspectCorrectedProjection(float aspect) const;

    // Surfaces are drawn only when their viewport mask shares a bit with this one.
    uint32_t getViewportMask() const { return viewport_mask_; }
    void setViewportMask(uint32_t mask) { viewport_mask_ = mask; }

private:
    Camera() = default;
    ~Camera() override = default;

    Math::dmat4 modelview_;
    Math::dmat4 imodelview_;
    Math::mat4 projection_;
    float fov_ = 0.0f;
    float znear_ = 0.01f;
    float zfar_ = 1000.0f;
    uint32_t viewport_mask_ = 0xffffffffu;
};

} // namespace Korvane

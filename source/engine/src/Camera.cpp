#include <korvane/KorvaneCamera.h>

namespace Korvane {

Ptr<Camera> Camera::create()
{
    return Ptr<Camera>(new Camera);
}

void Camera::setModelview(const Math::dmat4 &modelview)
{
    modelview_ = modelview;
    imodelview_ = Math::inverse(modelview);
}

void Camera::setProjection(const Math::mat4 &projection)
{
    projection_ = projection;
    fov_ = 0.0f;
}

void Camera::setPerspective(float fov, float aspect, float znear, float zfar)
{
    projection_ = Math::perspective(fov, aspect, znear, zfar);
    fov_ = fov;
    znear_ = znear;
    zfar_ = zfar;
}

Math::mat4 Camera::getAspectCorrectedProjection(float aspect) const
{
    return fov_ > 0.0f ? Math::perspective(fov_, aspect, znear_, zfar_) : projection_;
}

} // namespace Korvane

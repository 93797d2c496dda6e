/*
 * Holds a camera's view and projection matrices. Setting the modelview also stores its inverse. A
 * perspective setup keeps its parameters so the projection can be rebuilt for another aspect
 * ratio.
 */
#include <korvane/KorvaneCamera.h>

#include <cmath>

namespace Korvane {

Camera::Camera()
    : projection_(Math::perspective(fov_, aspect_, znear_, zfar_))
{
}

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
    // A zero fov marks a projection given as a matrix: getAspectCorrectedProjection then returns
    // it unchanged, and isValid returns false.
    fov_ = 0.0f;
}

void Camera::setPerspective(float fov, float aspect, float znear, float zfar)
{
    projection_ = Math::perspective(fov, aspect, znear, zfar);
    fov_ = fov;
    aspect_ = aspect;
    znear_ = znear;
    zfar_ = zfar;
}

Math::mat4 Camera::getAspectCorrectedProjection(float aspect) const
{
    return fov_ > 0.0f ? Math::perspective(fov_, aspect, znear_, zfar_) : projection_;
}

bool Camera::isValid() const
{
    for (double value : modelview_.m)
        if (!std::isfinite(value))
            return false;
    return std::isfinite(fov_) && fov_ > 0.0f && fov_ < 180.0f && std::isfinite(aspect_) && aspect_ > 0.0f &&
           std::isfinite(znear_) && std::isfinite(zfar_) && znear_ > 0.0f && znear_ < zfar_;
}

} // namespace Korvane

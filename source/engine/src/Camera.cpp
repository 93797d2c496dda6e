#include <korvane/KorvaneCamera.h>

#include <cmath>

namespace Korvane {

Ptr<Camera> Camera::create()
{
    return Ptr<Camera>(new Camera);
}

Math::dmat4 Camera::getIModelview() const
{
    return Math::inverse(modelview_);
}

void Camera::setPerspective(float fov, float aspect, float znear, float zfar)
{
    fov_ = fov;
    aspect_ = aspect;
    znear_ = znear;
    zfar_ = zfar;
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

/*
 * Keeps an orbit camera for a viewport: a target point, a heading, a pitch and a distance in
 * degrees and world units, from which the eye, the world transform and its inverse modelview are
 * derived on each call. The same state serves mouse moves (orbit, zoom, pan), framing a box, and
 * projecting points and segments to widget pixels through toCamera and toScreen. Only the target,
 * heading, pitch and distance are streamed. Reading accepts a camera only when the stream is
 * intact and the distance and pitch lie within the limits that orbit and zoom keep.
 */
#include <editor_core/viewports/ViewportCamera.h>

#include <QDataStream>
#include <QtMath>

#include <algorithm>
#include <cmath>

using Korvane::Math::dot;
using Korvane::Math::dvec3;

namespace {

// Points in camera space closer than this are not projected, and the same value is handed out as
// the near clip distance.
const double nearPlane = 0.05;
const double minDistance = 0.1;
const double maxPitch = 89.0;

} // namespace

// The default camera looks at the origin from 20 units away, turned 35° and raised 30°.
ViewportCamera::ViewportCamera()
    : target_{0.0, 0.0, 0.0}
    , yaw_(35.0)
    , pitch_(30.0)
    , distance_(20.0)
    , fov_degrees_(60.0)
{
}

// The field of view is compared too, though it is not streamed.
bool ViewportCamera::operator==(const ViewportCamera &other) const
{
    return target_ == other.target_ && yaw_ == other.yaw_ && pitch_ == other.pitch_ &&
           distance_ == other.distance_ && fov_degrees_ == other.fov_degrees_;
}

// Example: heading 90 and pitch 0 give the offset (1, 0, 0), so the eye sits on +X at the target
// plus the distance.
dvec3 ViewportCamera::eye() const
{
    const double yaw = qDegreesToRadians(yaw_);
    const double pitch = qDegreesToRadians(pitch_);
    // At heading 0 the camera stands on the -Y side of the target; the heading turns it
    // counter-clockwise seen from above, the pitch lifts it towards +Z.
    const dvec3 offset{std::cos(pitch) * std::sin(yaw), -std::cos(pitch) * std::cos(yaw), std::sin(pitch)};
    return target_ + offset * distance_;
}

double ViewportCamera::nearClip()
{
    return nearPlane;
}

Korvane::Math::dmat4 ViewportCamera::modelview() const
{
    // The inverse of the world transform maps world points into camera space.
    return Korvane::Math::inverse(worldTransform());
}

// fmod keeps the sign, so the heading stays within (-360, 360): 350 + 20 gives 10, and -10 - 5
// stays -15. The pitch stops at ±89°, so the eye never reaches straight above or below the target.
void ViewportCamera::orbit(double yaw_degrees, double pitch_degrees)
{
    yaw_ = std::fmod(yaw_ + yaw_degrees, 360.0);
    pitch_ = std::clamp(pitch_ + pitch_degrees, -maxPitch, maxPitch);
}

// Each step scales the distance by 0.9, so steps 1 turns 20 into 18 and steps -1 turns 20 into
// about 22.2; the distance never falls below 0.1.
void ViewportCamera::zoom(double steps)
{
    distance_ = std::max(minDistance, distance_ * std::pow(0.9, steps));
}

// A zero or negative height would divide by zero, so it leaves the target alone.
void ViewportCamera::pan(const QPointF &pixels, double viewport_height)
{
    if (viewport_height <= 0.0)
        return;
    // At the target's depth a pixel spans this many world units.
    const double units = 2.0 * distance_ * std::tan(qDegreesToRadians(fov_degrees_) / 2.0) / viewport_height;
    const Basis b = basis();
    // Dragging right moves the target left and dragging down moves it up, so the scene follows the
    // cursor.
    target_ = target_ - b.right * (pixels.x() * units) + b.up * (pixels.y() * units);
}

void ViewportCamera::frame(const dvec3 &min, const dvec3 &max)
{
    target_ = (min + max) * 0.5;
    // The radius is half the box diagonal, at least 0.1, so an empty or point box still gives a
    // usable distance.
    const double radius = std::max(Korvane::Math::length(max - min) * 0.5, minDistance);
    // A sphere of that radius then fills the vertical field: the box (0,0,0) to (2,2,1) has
    // diagonal 3, radius 1.5, and sin 30° = 0.5 gives distance 3.
    distance_ = radius / std::sin(qDegreesToRadians(fov_degrees_) / 2.0);
}

std::optional<QPointF> ViewportCamera::project(const dvec3 &point, const QSizeF &viewport) const
{
    const dvec3 p = toCamera(point);
    if (p.z < nearPlane)
        return std::nullopt;
    // Only points at or beyond the near plane reach toScreen, so its division by z never meets
    // zero or a negative depth.
    return toScreen(p, viewport);
}

std::optional<QLineF> ViewportCamera::projectSegment(const dvec3 &a, const dvec3 &b, const QSizeF &viewport) const
{
    dvec3 pa = toCamera(a);
    dvec3 pb = toCamera(b);
    if (pa.z < nearPlane && pb.z < nearPlane)
        return std::nullopt;
    // Cut the part behind the near plane, else it would project mirrored.
    if (pa.z < nearPlane)
        pa = pa + (pb - pa) * ((nearPlane - pa.z) / (pb.z - pa.z));
    else if (pb.z < nearPlane)
        pb = pb + (pa - pb) * ((nearPlane - pb.z) / (pa.z - pb.z));
    return QLineF(toScreen(pa, viewport), toScreen(pb, viewport));
}

ViewportCamera::Basis ViewportCamera::basis() const
{
    const Korvane::Math::dmat4 axes = worldTransform();
    // The first two columns serve as right and up; the third is negated to give forward, so the z
    // from toCamera grows in front of the eye.
    return {axes.getColumn3(0), axes.getColumn3(1), dvec3() - axes.getColumn3(2)};
}

Korvane::Math::dmat4 ViewportCamera::worldTransform() const
{
    const dvec3 from = eye();
    Korvane::Math::dmat4 transform = Korvane::Math::uprightRotation(Korvane::Math::normalize(from - target_));
    transform.setTranslate(from);
    return transform;
}

dvec3 ViewportCamera::toCamera(const dvec3 &point) const
{
    const Basis b = basis();
    const dvec3 v = point - eye();
    // Coordinates along right, up and forward, which is the space that project tests against the
    // near plane.
    return {dot(v, b.right), dot(v, b.up), dot(v, b.forward)};
}

QPointF ViewportCamera::toScreen(const dvec3 &camera_point, const QSizeF &viewport) const
{
    // With this scale a point whose y equals z·tan(fov/2) lands on the top edge. Example: 800×600
    // at fov 60 gives scale ≈ 519.6, and (1, 0, 10) maps to x ≈ 452 and y = 300.
    const double scale = viewport.height() / 2.0 / std::tan(qDegreesToRadians(fov_degrees_) / 2.0);
    return {viewport.width() / 2.0 + camera_point.x / camera_point.z * scale,
            viewport.height() / 2.0 - camera_point.y / camera_point.z * scale};
}

QDataStream &operator<<(QDataStream &stream, const ViewportCamera &camera)
{
    // The field order must match operator>>.
    return stream << camera.target_.x << camera.target_.y << camera.target_.z << camera.yaw_ << camera.pitch_
                  << camera.distance_;
}

QDataStream &operator>>(QDataStream &stream, ViewportCamera &camera)
{
    // A fresh camera keeps the default field of view, since fov is not read.
    ViewportCamera read;
    stream >> read.target_.x >> read.target_.y >> read.target_.z >> read.yaw_ >> read.pitch_ >> read.distance_;
    // A damaged state leaves the camera as it was.
    if (stream.status() == QDataStream::Ok && read.distance_ >= minDistance && std::abs(read.pitch_) <= maxPitch)
        camera = read;
    return stream;
}

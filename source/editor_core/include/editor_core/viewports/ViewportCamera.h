#pragma once

#include <korvane/KorvaneMathLib.h>

#include <QLineF>
#include <QPointF>
#include <QSizeF>

#include <optional>

class QDataStream;

// The editor camera of a scene viewport: it orbits a target point at a distance, looking down
// at a pitch from a heading, with a vertical field of view; the world's Z axis is up, as it is
// for the engine. It turns world points and segments into widget coordinates for a viewport of
// a given size.
class ViewportCamera
{
public:
    ViewportCamera();

    const Korvane::Math::dvec3 &target() const { return target_; }
    double yaw() const { return yaw_; }
    double pitch() const { return pitch_; }
    double distance() const { return distance_; }
    Korvane::Math::dvec3 eye() const;
    // The vertical field of view in degrees.
    double fov() const { return fov_degrees_; }
    // The distance of the near clipping plane.
    static double nearClip();
    // World to camera space as the engine's cameras take it: looking along -Z with +Y up.
    Korvane::Math::dmat4 modelview() const;
    // Where the camera stands as the engine places cameras (the inverse of the modelview): the
    // columns are the right, up and back axes and the translation is the eye.
    Korvane::Math::dmat4 worldTransform() const;

    // Turns around the target by angles in degrees; the pitch stays short of straight up or down.
    void orbit(double yaw_degrees, double pitch_degrees);
    // Moves closer (positive steps) or away, by a tenth of the distance per step.
    void zoom(double steps);
    // Moves the target in the view plane by a shift in pixels of a viewport of that height, so
    // that the point under the cursor stays under it.
    void pan(const QPointF &pixels, double viewport_height);
    // Looks at the box from the current direction, near enough to see all of it.
    void frame(const Korvane::Math::dvec3 &min, const Korvane::Math::dvec3 &max);

    // The point in widget coordinates; empty when it is behind the near plane.
    std::optional<QPointF> project(const Korvane::Math::dvec3 &point, const QSizeF &viewport) const;
    // The visible part of the segment; empty when all of it is behind the near plane.
    std::optional<QLineF> projectSegment(const Korvane::Math::dvec3 &a, const Korvane::Math::dvec3 &b,
                                         const QSizeF &viewport) const;

    bool operator==(const ViewportCamera &other) const;

    friend QDataStream &operator<<(QDataStream &stream, const ViewportCamera &camera);
    friend QDataStream &operator>>(QDataStream &stream, ViewportCamera &camera);

private:
    struct Basis
    {
        Korvane::Math::dvec3 right;
        Korvane::Math::dvec3 up;
        Korvane::Math::dvec3 forward;
    };

    Basis basis() const;
    // Camera space: x right, y up, z along the view.
    Korvane::Math::dvec3 toCamera(const Korvane::Math::dvec3 &point) const;
    QPointF toScreen(const Korvane::Math::dvec3 &camera_point, const QSizeF &viewport) const;

    Korvane::Math::dvec3 target_;
    double yaw_;
    double pitch_;
    double distance_;
    double fov_degrees_;
};

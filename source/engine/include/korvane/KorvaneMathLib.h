#pragma once

namespace Korvane::Math {

// The few value types the scene needs: vectors, a rotation quaternion and the affine transform
// that nodes keep in double precision.

struct vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline bool operator==(const vec3 &a, const vec3 &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

struct ivec2
{
    int x = 0;
    int y = 0;
};

struct dvec3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline dvec3 operator+(const dvec3 &a, const dvec3 &b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline dvec3 operator-(const dvec3 &a, const dvec3 &b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline dvec3 operator*(const dvec3 &a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
inline bool operator==(const dvec3 &a, const dvec3 &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
double length(const dvec3 &v);

// An axis-aligned box; a default one holds nothing (invalid) until a point widens it.
struct BoundBox
{
    dvec3 min;
    dvec3 max;
    bool valid = false;

    void expand(const dvec3 &point);
    void expand(const BoundBox &box);
    dvec3 getCenter() const { return (min + max) * 0.5; }
    // Half the diagonal: the radius of the sphere around the box.
    double getRadius() const { return valid ? length(max - min) * 0.5 : 0.0; }
};

// A sphere; radius 0 around the origin holds nothing of note.
struct BoundSphere
{
    dvec3 center;
    double radius = 0.0;
};

inline double dot(const dvec3 &a, const dvec3 &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline dvec3 cross(const dvec3 &a, const dvec3 &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The vector scaled to length 1; a zero vector stays zero.
dvec3 normalize(const dvec3 &v);

struct vec4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

inline bool operator==(const vec4 &a, const vec4 &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// A unit quaternion; the default is no rotation.
struct quat
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

// An affine transform: three rows by four columns of doubles, stored column by column; the
// fourth column is the translation, the missing fourth row is (0 0 0 1). The default is the
// identity.
struct dmat4
{
    double m[12] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0};

    double get(int row, int column) const { return m[column * 3 + row]; }
    void set(int row, int column, double value) { m[column * 3 + row] = value; }

    // Columns 0 to 2 are the transformed axes, column 3 the translation.
    dvec3 getColumn3(int column) const { return {m[column * 3], m[column * 3 + 1], m[column * 3 + 2]}; }
    void setColumn3(int column, const dvec3 &v);

    dvec3 getTranslate() const { return getColumn3(3); }
    void setTranslate(const dvec3 &t) { setColumn3(3, t); }

    bool isIdentity() const;
};

// A projection: four by four floats, stored column by column. The default is the identity.
struct mat4
{
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    float get(int row, int column) const { return m[column * 4 + row]; }
    void set(int row, int column, float value) { m[column * 4 + row] = value; }
};

bool operator==(const dmat4 &a, const dmat4 &b);
inline bool operator!=(const dmat4 &a, const dmat4 &b)
{
    return !(a == b);
}
dmat4 operator*(const dmat4 &a, const dmat4 &b);
// Transforms a point (the translation applies).
dvec3 operator*(const dmat4 &m, const dvec3 &point);

dmat4 translate(const dvec3 &t);
// The general affine inverse: the 3 x 3 part through its determinant, the translation
// -inverse3x3 * t. A singular matrix gives the identity.
dmat4 inverse(const dmat4 &m);

// The determinant of the 3 x 3 part: negative when the transform mirrors.
double determinant(const dmat4 &m);

// The OpenGL-style projections: the camera looks along its -Z axis, depth maps to -1..1.
// `fov` is the vertical field of view in degrees, `aspect` width / height.
mat4 perspective(float fov, float aspect, float znear, float zfar);
mat4 ortho(float left, float right, float bottom, float top, float znear, float zfar);

// The world's up axis: the engine's worlds are Z-up (the ground spans X and Y).
constexpr dvec3 Up{0.0, 0.0, 1.0};

// The axes of a camera or light whose Z axis is `back` (unit length), standing upright: its X
// axis lies level and its Y axis leans towards the world's up axis. A camera placed with it
// looks along -back with the world's Z axis up on screen; a light placed with it shines along
// -back. A `back` straight up or down takes the world's X axis as its X axis.
dmat4 uprightRotation(const dvec3 &back);
// World to camera space for an upright camera at `eye` looking at `target` (the modelview).
dmat4 lookAt(const dvec3 &eye, const dvec3 &target);

// The lengths of the three axis columns.
vec3 getScale(const dmat4 &m);
// The rotation of the axis columns once their scale is taken out.
quat getRotation(const dmat4 &m);
// The rotation matrix of a unit quaternion, without translation.
dmat4 rotation(const quat &q);

} // namespace Korvane::Math

/*
 * Double-precision vector, bounding-box and matrix helpers. A dmat4 holds 12 doubles, a 3 x 3 part
 * and a translation column; products, point transforms and inverse treat it as affine with an
 * implied bottom row of 0 0 0 1. Rotations, scales and cameras are built or read through its
 * columns, while the float mat4 projections fill all four rows.
 */
#include <korvane/KorvaneMathLib.h>

#include <algorithm>
#include <cmath>

namespace Korvane::Math {

double length(const dvec3 &v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

void BoundBox::expand(const dvec3 &point)
{
    if (!valid) {
        min = max = point;
        valid = true;
        return;
    }
    min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
}

// An axis-aligned box is covered by its two corners; an invalid box adds nothing.
void BoundBox::expand(const BoundBox &box)
{
    if (box.valid) {
        expand(box.min);
        expand(box.max);
    }
}

// A zero vector yields a default dvec3 instead of a division by zero.
dvec3 normalize(const dvec3 &v)
{
    const double l = length(v);
    return l > 0.0 ? v * (1.0 / l) : dvec3();
}

// The scalar triple product of the first three columns is the 3 x 3 part's determinant; the
// translation plays no part.
double determinant(const dmat4 &m)
{
    return dot(m.getColumn3(0), cross(m.getColumn3(1), m.getColumn3(2)));
}

// fov is vertical, in degrees; f is the cotangent of half of it, so 90 gives 1. After the divide
// by w = -z, view depth -znear maps to -1 and -zfar to +1; the clamps keep equal planes or a zero
// aspect from dividing by zero.
mat4 perspective(float fov, float aspect, float znear, float zfar)
{
    const float f = 1.0f / std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    const float depth = std::max(zfar - znear, 1e-6f);
    mat4 r;
    r.set(0, 0, f / std::max(aspect, 1e-6f));
    r.set(1, 1, f);
    r.set(2, 2, -(zfar + znear) / depth);
    r.set(2, 3, -2.0f * zfar * znear / depth);
    r.set(3, 2, -1.0f);
    r.set(3, 3, 0.0f);
    return r;
}

// Maps each range onto -1..1; e.g. left 0, right 4 gives scale 0.5 and offset -1, so x = 4 lands
// at 1.
mat4 ortho(float left, float right, float bottom, float top, float znear, float zfar)
{
    mat4 r;
    r.set(0, 0, 2.0f / (right - left));
    r.set(1, 1, 2.0f / (top - bottom));
    r.set(2, 2, -2.0f / (zfar - znear));
    r.set(0, 3, -(right + left) / (right - left));
    r.set(1, 3, -(top + bottom) / (top - bottom));
    r.set(2, 3, -(zfar + znear) / (zfar - znear));
    return r;
}

void dmat4::setColumn3(int column, const dvec3 &v)
{
    m[column * 3] = v.x;
    m[column * 3 + 1] = v.y;
    m[column * 3 + 2] = v.z;
}

bool dmat4::isIdentity() const
{
    return *this == dmat4();
}

// Exact comparison with no tolerance; isIdentity inherits this.
bool operator==(const dmat4 &a, const dmat4 &b)
{
    for (int i = 0; i < 12; ++i)
        if (a.m[i] != b.m[i])
            return false;
    return true;
}

// Column 3 adds a's 3 x 3 part applied to b's translation to a's own, so the result applies b
// first, then a.
dmat4 operator*(const dmat4 &a, const dmat4 &b)
{
    dmat4 r;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            double sum = column == 3 ? a.get(row, 3) : 0.0;
            for (int k = 0; k < 3; ++k)
                sum += a.get(row, k) * b.get(k, column);
            r.set(row, column, sum);
        }
    }
    return r;
}

dvec3 operator*(const dmat4 &m, const dvec3 &p)
{
    return {m.get(0, 0) * p.x + m.get(0, 1) * p.y + m.get(0, 2) * p.z + m.get(0, 3),
            m.get(1, 0) * p.x + m.get(1, 1) * p.y + m.get(1, 2) * p.z + m.get(1, 3),
            m.get(2, 0) * p.x + m.get(2, 1) * p.y + m.get(2, 2) * p.z + m.get(2, 3)};
}

dmat4 translate(const dvec3 &t)
{
    dmat4 r;
    r.setTranslate(t);
    return r;
}

// A singular or non-finite determinant returns a default dmat4. Otherwise the 3 x 3 part is
// inverted as adjugate over determinant; e.g. translate({1, 2, 3}) inverts to translate({-1, -2,
// -3}).
dmat4 inverse(const dmat4 &m)
{
    const double a = m.get(0, 0), b = m.get(0, 1), c = m.get(0, 2);
    const double d = m.get(1, 0), e = m.get(1, 1), f = m.get(1, 2);
    const double g = m.get(2, 0), h = m.get(2, 1), i = m.get(2, 2);
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (det == 0.0 || !std::isfinite(det))
        return dmat4();
    const double s = 1.0 / det;
    dmat4 r;
    r.set(0, 0, (e * i - f * h) * s);
    r.set(0, 1, (c * h - b * i) * s);
    r.set(0, 2, (b * f - c * e) * s);
    r.set(1, 0, (f * g - d * i) * s);
    r.set(1, 1, (a * i - c * g) * s);
    r.set(1, 2, (c * d - a * f) * s);
    r.set(2, 0, (d * h - e * g) * s);
    r.set(2, 1, (b * g - a * h) * s);
    r.set(2, 2, (a * e - b * d) * s);
    // r has no translation yet, so r * t applies only its 3 x 3 part.
    r.setTranslate(dvec3() - r * m.getTranslate());
    return r;
}

// back should be unit length; right is the normalized Up x back, falling back to (1, 0, 0) when
// back is parallel to Up.
dmat4 uprightRotation(const dvec3 &back)
{
    dvec3 right = cross(Up, back);
    const double level = length(right);
    right = level > 1e-12 ? right * (1.0 / level) : dvec3{1.0, 0.0, 0.0};
    dmat4 r;
    r.setColumn3(0, right);
    r.setColumn3(1, cross(back, right));
    r.setColumn3(2, back);
    return r;
}

// The camera's world matrix, back axis from target to eye, inverted into a view matrix.
dmat4 lookAt(const dvec3 &eye, const dvec3 &target)
{
    dmat4 world = uprightRotation(normalize(eye - target));
    world.setTranslate(eye);
    return inverse(world);
}

vec3 getScale(const dmat4 &m)
{
    return {float(length(m.getColumn3(0))), float(length(m.getColumn3(1))), float(length(m.getColumn3(2)))};
}

quat getRotation(const dmat4 &m)
{
    // The axes without their scale; a zero axis leaves the matrix as it is.
    double r[3][3];
    for (int column = 0; column < 3; ++column) {
        const double l = length(m.getColumn3(column));
        for (int row = 0; row < 3; ++row)
            r[row][column] = l > 0.0 ? m.get(row, column) / l : m.get(row, column);
    }
    double x, y, z, w;
    // Branching on the trace or the largest diagonal keeps s away from zero; the identity gives
    // trace 3, s = 4, w = 1.
    const double trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (r[2][1] - r[1][2]) / s;
        y = (r[0][2] - r[2][0]) / s;
        z = (r[1][0] - r[0][1]) / s;
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const double s = std::sqrt(1.0 + r[0][0] - r[1][1] - r[2][2]) * 2.0;
        w = (r[2][1] - r[1][2]) / s;
        x = 0.25 * s;
        y = (r[0][1] + r[1][0]) / s;
        z = (r[0][2] + r[2][0]) / s;
    } else if (r[1][1] > r[2][2]) {
        const double s = std::sqrt(1.0 + r[1][1] - r[0][0] - r[2][2]) * 2.0;
        w = (r[0][2] - r[2][0]) / s;
        x = (r[0][1] + r[1][0]) / s;
        y = 0.25 * s;
        z = (r[1][2] + r[2][1]) / s;
    } else {
        const double s = std::sqrt(1.0 + r[2][2] - r[0][0] - r[1][1]) * 2.0;
        w = (r[1][0] - r[0][1]) / s;
        x = (r[0][2] + r[2][0]) / s;
        y = (r[1][2] + r[2][1]) / s;
        z = 0.25 * s;
    }
    return {float(x), float(y), float(z), float(w)};
}

// Assumes a unit quaternion; no normalization happens here.
dmat4 rotation(const quat &q)
{
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    dmat4 r;
    r.set(0, 0, 1.0 - 2.0 * (y * y + z * z));
    r.set(0, 1, 2.0 * (x * y - w * z));
    r.set(0, 2, 2.0 * (x * z + w * y));
    r.set(1, 0, 2.0 * (x * y + w * z));
    r.set(1, 1, 1.0 - 2.0 * (x * x + z * z));
    r.set(1, 2, 2.0 * (y * z - w * x));
    r.set(2, 0, 2.0 * (x * z - w * y));
    r.set(2, 1, 2.0 * (y * z + w * x));
    r.set(2, 2, 1.0 - 2.0 * (x * x + y * y));
    return r;
}

} // namespace Korvane::Math

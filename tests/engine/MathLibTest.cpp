/*
 * Checks the engine's double-precision matrix helpers: inverse, the order of a product, reading
 * scale and rotation back, the upright rotation built from a back vector, and the look-at view.
 * The local transform helper builds test matrices from an angle, a unit axis, a per-axis scale and
 * a position. Results are compared element by element within a small tolerance.
 */
#include <korvane/KorvaneMathLib.h>

#include <gtest/gtest.h>

#include <cmath>

namespace Math = Korvane::Math;

namespace {

// Compares elements 0 to 11 of each matrix with an absolute tolerance of 1e-12; elements beyond
// those are not checked.
void expectMatrixNear(const Math::dmat4 &actual, const Math::dmat4 &expected)
{
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-12) << "element " << i;
}

// Rotation by `angle` about the unit axis, scaled per axis, then moved.
Math::dmat4 transform(double angle, Math::dvec3 axis, Math::dvec3 scale, Math::dvec3 position)
{
    // The axis must have unit length so that (axis·sin(a/2), cos(a/2)) is a unit quaternion; for
    // example, {0.6, 0, 0.8} gives 0.36 + 0.64 = 1. The components are narrowed to float, which is
    // why the read-back tests allow 1e-6.
    const double s = std::sin(angle / 2);
    Math::dmat4 m =
        Math::rotation({float(axis.x * s), float(axis.y * s), float(axis.z * s), float(std::cos(angle / 2))});
    // Scaling each column of the rotation scales along the local axes before the rotation turns
    // them.
    m.setColumn3(0, m.getColumn3(0) * scale.x);
    m.setColumn3(1, m.getColumn3(1) * scale.y);
    m.setColumn3(2, m.getColumn3(2) * scale.z);
    m.setTranslate(position);
    return m;
}

TEST(MathLibTest, Inverse_AffineTransforms_UndoTheirProduct)
{
    const Math::dmat4 cases[] = {
        Math::dmat4(),
        Math::translate({1, -2, 3}),
        transform(0.7, {0, 1, 0}, {1, 1, 1}, {4, 0, 0}),
        transform(2.5, {0.6, 0, 0.8}, {2, 0.5, 3}, {-1, 7, 0.25}),
    };
    for (const Math::dmat4 &m : cases) {
        expectMatrixNear(m * Math::inverse(m), Math::dmat4());
        expectMatrixNear(Math::inverse(m) * m, Math::dmat4());
    }
    // Zeroing column 1 leaves the matrix with no inverse, and the expectation fixes identity as
    // the result.
    Math::dmat4 singular;
    singular.setColumn3(1, {0, 0, 0});
    EXPECT_EQ(Math::inverse(singular), Math::dmat4()) << "nothing to invert: the identity";
}

TEST(MathLibTest, Product_PointsGoThroughRightFactorFirst)
{
    const Math::dmat4 move = Math::translate({10, 0, 0});
    const Math::dmat4 turn = transform(M_PI / 2, {0, 0, 1}, {1, 1, 1}, {0, 0, 0});
    // turn first sends (1, 0, 0) to (0, 1, 0), and then move adds 10 along X, giving (10, 1, 0).
    // Applying move first would give (0, 11, 0) instead.
    const Math::dvec3 p = (move * turn) * Math::dvec3{1, 0, 0};
    EXPECT_NEAR(p.x, 10, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(MathLibTest, ScaleAndRotation_ReadBackFromTransform)
{
    const Math::dmat4 m = transform(1.2, {0, 0.6, 0.8}, {2, 3, 0.5}, {1, 2, 3});
    const Math::vec3 scale = Math::getScale(m);
    EXPECT_NEAR(scale.x, 2, 1e-6);
    EXPECT_NEAR(scale.y, 3, 1e-6);
    EXPECT_NEAR(scale.z, 0.5, 1e-6);
    const Math::quat q = Math::getRotation(m);
    EXPECT_NEAR(q.x, 0, 1e-6);
    // An angle of 1.2 has a half angle of 0.6, so the expected quaternion is (0, 0.6·sin 0.6,
    // 0.8·sin 0.6, cos 0.6).
    EXPECT_NEAR(q.y, 0.6 * std::sin(0.6), 1e-6);
    EXPECT_NEAR(q.z, 0.8 * std::sin(0.6), 1e-6);
    EXPECT_NEAR(q.w, std::cos(0.6), 1e-6);
    // Half turns take the branches where the trace is not positive.
    for (const Math::dvec3 &axis : {Math::dvec3{1, 0, 0}, Math::dvec3{0, 1, 0}, Math::dvec3{0, 0, 1}}) {
        const Math::quat half = Math::getRotation(transform(M_PI, axis, {1, 1, 1}, {0, 0, 0}));
        // Only magnitudes are compared, because a half turn's quaternion and its negation describe
        // the same rotation.
        EXPECT_NEAR(std::abs(half.x), axis.x, 1e-6);
        EXPECT_NEAR(std::abs(half.y), axis.y, 1e-6);
        EXPECT_NEAR(std::abs(half.z), axis.z, 1e-6);
        EXPECT_NEAR(half.w, 0, 1e-6);
    }
}

TEST(MathLibTest, UprightRotation_LevelXAndYTowardsTheWorldsZ)
{
    const double h = std::sqrt(0.5);
    struct Case
    {
        Math::dvec3 back, right, up;
    } const cases[] = {
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  // seen from the -Y side: X to the right, Z up
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, -h, h}, {1, 0, 0}, {0, h, h}},  // from above: up leans away from the viewer
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   // straight down: X stays X
        {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
    };
    for (const Case &c : cases) {
        // Columns 0, 1 and 2 must come out as right, up and back. In the leaning case, right × up
        // = (1,0,0) × (0,h,h) = (0,−h,h), which is the back vector.
        const Math::dmat4 r = Math::uprightRotation(c.back);
        for (const auto &[column, expected] : {std::pair{0, c.right}, std::pair{1, c.up}, std::pair{2, c.back}}) {
            EXPECT_NEAR(r.getColumn3(column).x, expected.x, 1e-12) << column;
            EXPECT_NEAR(r.getColumn3(column).y, expected.y, 1e-12) << column;
            EXPECT_NEAR(r.getColumn3(column).z, expected.z, 1e-12) << column;
        }
        EXPECT_NEAR(Math::determinant(r), 1.0, 1e-12);
        EXPECT_EQ(r.getTranslate(), Math::dvec3{});
    }
}

TEST(MathLibTest, LookAt_TargetAheadAndTheWorldsZUp)
{
    const Math::dmat4 view = Math::lookAt({3, -10, 4}, {3, 0, 4});
    // Camera space: x right, y up, the view along -z.
    const Math::dvec3 target = view * Math::dvec3{3, 0, 4};
    EXPECT_NEAR(target.x, 0, 1e-12);
    EXPECT_NEAR(target.y, 0, 1e-12);
    EXPECT_NEAR(target.z, -10, 1e-12);
    const Math::dvec3 above = view * Math::dvec3{3, 0, 5};
    EXPECT_NEAR(above.y, 1, 1e-12);
    const Math::dvec3 right = view * Math::dvec3{4, 0, 4};
    EXPECT_NEAR(right.x, 1, 1e-12);
}

} // namespace

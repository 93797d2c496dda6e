/*
 * Tests of ViewportCamera, an orbiting view kept as target, yaw, pitch and distance with an eye
 * the tests read from it. project turns a world point into pixels for a viewport size and gives
 * nothing for a point behind the camera. projectSegment keeps the visible part of a line, frame
 * fits a box, and orbit, zoom and pan move the view within limits. The camera also reads back from
 * a QDataStream.
 */
#include <editor_core/viewports/ViewportCamera.h>

#include <QDataStream>
#include <QIODevice>
#include <QRectF>

#include <gtest/gtest.h>

using Korvane::Math::dvec3;

namespace {

// 800 by 600 pixels, so the middle is at 400, 300.
const QSizeF viewport(800.0, 600.0);

} // namespace

TEST(ViewportCamera, Project_TargetLandsInTheMiddle)
{
    ViewportCamera camera;
    camera.frame({-1.0, -1.0, -1.0}, {3.0, 1.0, 1.0});
    const auto point = camera.project(camera.target(), viewport);
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->x(), 400.0, 1e-6);
    EXPECT_NEAR(point->y(), 300.0, 1e-6);
}

TEST(ViewportCamera, Project_PointsAboveTheTargetGoUpOnScreen)
{
    ViewportCamera camera;
    const auto centre = camera.project(camera.target(), viewport);
    const auto above = camera.project(camera.target() + dvec3{0.0, 0.0, 1.0}, viewport);
    ASSERT_TRUE(centre && above);
    EXPECT_LT(above->y(), centre->y());
    EXPECT_NEAR(above->x(), centre->x(), 1e-6) << "the world's Z axis is upright on screen";
}

TEST(ViewportCamera, HeadingZero_LooksAlongYFromAboveWithXToTheRight)
{
    ViewportCamera camera;
    // Orbiting by minus the current yaw brings the heading to zero; the pitch stays, and with it
    // the eye stays above the target.
    camera.orbit(-camera.yaw(), 0.0);
    EXPECT_NEAR(camera.eye().x, camera.target().x, 1e-9);
    EXPECT_LT(camera.eye().y, camera.target().y);
    EXPECT_GT(camera.eye().z, camera.target().z);
    const auto centre = camera.project(camera.target(), viewport);
    const auto right = camera.project(camera.target() + dvec3{1.0, 0.0, 0.0}, viewport);
    ASSERT_TRUE(centre && right);
    EXPECT_GT(right->x(), centre->x());
    EXPECT_NEAR(right->y(), centre->y(), 1e-6);
    // The engine's camera agrees: its up axis leans towards the world's Z, its right is level.
    const Korvane::Math::dmat4 placed = camera.worldTransform();
    // Column 0 is the right axis and column 1 the up axis; a right axis with zero z means the view
    // has no roll.
    EXPECT_NEAR(placed.getColumn3(0).z, 0.0, 1e-12);
    EXPECT_GT(placed.getColumn3(1).z, 0.0);
    EXPECT_EQ(placed.getTranslate(), camera.eye());
}

TEST(ViewportCamera, Project_PointBehindTheCameraIsEmpty)
{
    ViewportCamera camera;
    // As far behind the eye as the target lies in front of it.
    const dvec3 behind = camera.eye() + (camera.eye() - camera.target());
    EXPECT_FALSE(camera.project(behind, viewport));
}

TEST(ViewportCamera, ProjectSegment_CrossingTheNearPlaneKeepsTheVisiblePart)
{
    ViewportCamera camera;
    const dvec3 behind = camera.eye() + (camera.eye() - camera.target());
    const auto line = camera.projectSegment(behind, camera.target(), viewport);
    ASSERT_TRUE(line);
    // The visible end is the target, in the middle; the cut end is projected, not mirrored.
    EXPECT_NEAR(line->p2().x(), 400.0, 1e-6);
    EXPECT_NEAR(line->p2().y(), 300.0, 1e-6);
    // A segment wholly behind the camera has no visible part and gives nothing.
    EXPECT_FALSE(camera.projectSegment(behind, behind + dvec3{1.0, 0.0, 0.0}, viewport));
}

TEST(ViewportCamera, Frame_WholeBoxFitsOnScreen)
{
    ViewportCamera camera;
    camera.orbit(70.0, 20.0);
    const dvec3 min{-20.0, -1.0, -20.0};
    const dvec3 max{20.0, 5.0, 20.0};
    camera.frame(min, max);
    // Bits 0, 1 and 2 of i choose max or min for x, y and z, so the eight values of i give all
    // eight corners. For example, 5 is max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        const dvec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        const auto point = camera.project(corner, viewport);
        ASSERT_TRUE(point) << i;
        EXPECT_TRUE(QRectF(QPointF(), viewport).contains(*point)) << i;
    }
}

TEST(ViewportCamera, OrbitAndZoom_StayInTheirLimits)
{
    ViewportCamera camera;
    // Far past the limits, pitch stays between -90 and 90, a large zoom leaves the distance
    // positive, and a negative zoom moves the camera out.
    camera.orbit(0.0, 500.0);
    EXPECT_LT(camera.pitch(), 90.0);
    camera.orbit(0.0, -1000.0);
    EXPECT_GT(camera.pitch(), -90.0);
    camera.zoom(1000.0);
    EXPECT_GT(camera.distance(), 0.0);
    const double before = camera.distance();
    camera.zoom(-1.0);
    EXPECT_GT(camera.distance(), before);
}

TEST(ViewportCamera, Pan_MovesTheTargetAcrossTheView)
{
    ViewportCamera camera;
    const dvec3 before = camera.target();
    // A drag 100 pixels to the right, scaled by the viewport height, moves the old target 100
    // pixels right of the middle, to 500, 300.
    camera.pan(QPointF(100.0, 0.0), viewport.height());
    // The point that was under the cursor moved along with it.
    const auto moved = camera.project(before, viewport);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->x(), 500.0, 1e-6);
    EXPECT_NEAR(moved->y(), 300.0, 1e-6);
}

TEST(ViewportCamera, Stream_RoundTripsAndIgnoresDamage)
{
    ViewportCamera camera;
    camera.orbit(12.0, -7.0);
    camera.zoom(3.0);
    camera.pan(QPointF(20.0, 10.0), 600.0);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << camera;
    }
    ViewportCamera read;
    {
        QDataStream in(bytes);
        in >> read;
    }
    EXPECT_EQ(read.target(), camera.target());
    EXPECT_EQ(read.yaw(), camera.yaw());
    EXPECT_EQ(read.pitch(), camera.pitch());
    EXPECT_EQ(read.distance(), camera.distance());

    ViewportCamera untouched;
    // Ten bytes are not a whole camera, and reading them leaves the camera at its default
    // distance.
    QDataStream cut(bytes.left(10));
    cut >> untouched;
    EXPECT_EQ(untouched.distance(), ViewportCamera().distance());
}

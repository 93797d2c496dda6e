/*
 * Tests the lighting grab, which renders a ring of views into a layered image and lights each
 * layer from its own direction. One layer thread runs at a time and produces the copies. The outer
 * thread's update() moves the work on, emits progress once per view of each layer and emits
 * finished once at the end. Cancelling keeps the layers that are already done and ends the grab.
 * The tests drive it by hand: they wait for the current layer's copy job, then call update(), and
 * read layer() to see how far the grab has gone.
 */
#include "ImpostorFixture.h"

#include <tools/impostor_grabber/GrabLightingLayerThread.h>
#include <tools/impostor_grabber/GrabLightingThread.h>

#include <QSignalSpy>

#include <cmath>

namespace {

using Impostors::GrabLightingLayerThread;
using Impostors::GrabLightingThread;
using impostortest::ImpostorFixture;
namespace Math = Korvane::Math;

// The size of the two tilted components in the rotation table below; each comparison allows 1e-6,
// so rounding in this float literal does not matter.
constexpr double H = 0.70710677;

class GrabLightingThreadTest : public ImpostorFixture
{
protected:
    // Steps the lighting task until it is done or cancelled, awaiting each copy.
    static void step(GrabLightingThread &grab, int until_layer = GrabLightingThread::NUM_LIGHTING_LAYERS)
    {
        // The 100000 cap keeps a grab that stops advancing from hanging the test. The loop ends as
        // soon as layer() reaches until_layer, so step(grab, 2) returns just as layer index 2
        // becomes current.
        for (int i = 0; i < 100000 && grab.layer() < until_layer; ++i) {
            // Waiting for the copy before update() means each update finds the copy done, so the
            // number of updates does not depend on how fast the copy thread runs; with no layer
            // thread only update() is called.
            if (GrabLightingLayerThread *layer = grab.layerThread())
                layer->copyJob().waitForFinished();
            grab.update();
        }
    }

    // The column of the ring whose cell is lit brightest in a layer (mean of its covered pixels).
    static int brightestColumn(const Korvane::Ptr<Korvane::Image> &image, int layer, int columns, int cell)
    {
        // The starting values are below any mean. A column with no covered pixels scores 0, which
        // still beats -1, so with at least one column the result is never -1.
        int best = -1;
        double best_value = -1.0;
        for (int column = 0; column < columns; ++column) {
            double sum = 0.0;
            int count = 0;
            for (int y = 0; y < cell; ++y) {
                for (int x = column * cell; x < (column + 1) * cell; ++x) {
                    const Korvane::Image::Pixel p = image->get2DArray(x, y, layer);
                    // Only pixels with nonzero alpha count, so the empty background does not pull
                    // a cell's mean down; brightness is the sum of the float red, green and blue.
                    if (p.i.a > 0) {
                        sum += p.f.r + p.f.g + p.f.b;
                        ++count;
                    }
                }
            }
            // A column with no covered pixels gets 0 rather than a division by zero.
            const double mean = count ? sum / count : 0.0;
            // The strict comparison means a tie goes to the lower column.
            if (mean > best_value) {
                best_value = mean;
                best = column;
            }
        }
        return best;
    }
};

TEST_F(GrabLightingThreadTest, LayerLight_TableOfRotations)
{
    // One row per layer gives the three expected matrix columns. The first column turns a quarter
    // turn per layer (-X, +Y, +X, -Y). The other two columns each keep a +Z component of H.
    const Math::dvec3 expected[4][3] = {
        {{-1, 0, 0}, {0, -H, H}, {0, H, H}},
        {{0, 1, 0}, {-H, 0, H}, {H, 0, H}},
        {{1, 0, 0}, {0, H, H}, {0, -H, H}},
        {{0, -1, 0}, {H, 0, H}, {-H, 0, H}},
    };
    for (int layer = 0; layer < 4; ++layer) {
        const Math::dmat4 m = GrabLightingLayerThread::layerLightRotation(layer);
        for (int axis = 0; axis < 3; ++axis) {
            const Math::dvec3 v = m.getColumn3(axis);
            EXPECT_NEAR(v.x, expected[layer][axis].x, 1e-6) << layer << " " << axis;
            EXPECT_NEAR(v.y, expected[layer][axis].y, 1e-6) << layer << " " << axis;
            EXPECT_NEAR(v.z, expected[layer][axis].z, 1e-6) << layer << " " << axis;
        }
        // The layer lights are pure rotations with no translation.
        EXPECT_EQ(m.getTranslate(), (Math::dvec3{0, 0, 0}));
    }
}

TEST_F(GrabLightingThreadTest, Layers_LitFromTheirOwnSideInQuarters)
{
    // The ring looks from +Y, +X, -Y and -X; layer k's light comes from the side of column k.
    constexpr int Cell = 16;
    // There are 4 views in one row, with 16-pixel cells.
    GrabLightingThread grab(params(tower(), 4, 1, Cell));
    QSignalSpy progress(&grab, &FrameThread::progress);
    QSignalSpy finished(&grab, &FrameThread::finished);
    step(grab);
    EXPECT_EQ(finished.count(), 1);
    // 16 signals means one per view for each of the 4 layers. Signal k carries (k+1)/16, so the
    // first is 1/16 and the last is exactly 1.
    ASSERT_EQ(progress.count(), 16);
    for (int k = 0; k < 16; ++k)
        EXPECT_FLOAT_EQ(progress.at(k).at(0).toFloat(), float(k + 1) / 16.0f) << k;
    const Korvane::Ptr<Korvane::Image> image = grab.takeImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getNumLayers(), 4);
    EXPECT_EQ(image->getWidth(), 4 * Cell);
    for (int layer = 0; layer < 4; ++layer)
        EXPECT_EQ(brightestColumn(image, layer, 4, Cell), layer) << layer;
    // An extra update after the end must not emit finished a second time.
    grab.update();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(GrabLightingThreadTest, LayerLights_StayInTheWorldWhenTheNodeTurns)
{
    // Turned 90 degrees about Z, the ring's columns look from -X, +Y, +X and -Y of the world,
    // while the layers' lights keep their world directions.
    constexpr int Cell = 16;
    const Korvane::Ptr<Korvane::ObjectMeshStatic> node = tower();
    Math::dmat4 turned;
    turned.setColumn3(0, {0, 1, 0});
    turned.setColumn3(1, {-1, 0, 0});
    node->setWorldTransform(turned);
    GrabLightingThread grab(params(node, 4, 1, Cell));
    step(grab);
    const Korvane::Ptr<Korvane::Image> image = grab.takeImage();
    ASSERT_TRUE(image);
    for (int layer = 0; layer < 4; ++layer)
        EXPECT_EQ(brightestColumn(image, layer, 4, Cell), (layer + 1) % 4) << layer;
}

TEST_F(GrabLightingThreadTest, Cancel_InLayerTwoKeepsTheFinishedLayers)
{
    constexpr int Cell = 16;
    GrabLightingThread grab(params(tower(), 2, 1, Cell));
    QSignalSpy cancelled(&grab, &FrameThread::cancelled);
    QSignalSpy finished(&grab, &FrameThread::finished);
    step(grab, 2);
    // One more update starts the work of layer 2, so a layer thread exists to be cancelled.
    grab.update();
    ASSERT_TRUE(grab.layerThread());
    grab.cancel();
    EXPECT_FALSE(grab.layerThread());
    // Cancelling moves layer() to the end value, so a stepping loop like step() stops.
    EXPECT_EQ(grab.layer(), GrabLightingThread::NUM_LIGHTING_LAYERS);
    EXPECT_EQ(cancelled.count(), 1);
    const Korvane::Ptr<Korvane::Image> image = grab.takeImage();
    ASSERT_TRUE(image);
    // The middle pixel of the first cell shows whether that layer was rendered at all.
    const auto covered = [&](int layer) { return image->get2DArray(Cell / 2, Cell / 2, layer).i.a > 0; };
    EXPECT_TRUE(covered(0));
    EXPECT_TRUE(covered(1));
    EXPECT_FALSE(covered(2));
    grab.update();
    // A cancelled grab never emits finished, even on later updates.
    EXPECT_EQ(finished.count(), 0);
}

} // namespace

#include "ImpostorFixture.h"

#include <tools/impostor_grabber/GrabFinalThread.h>
#include <tools/impostor_grabber/GrabGBufferThread.h>

#include <korvane/KorvaneRender.h>
#include <korvane/testing/RenderAPI.h>

#include <QSignalSpy>

#include <cmath>

namespace {

using Impostors::GrabThreadTemplate;
using impostortest::ImpostorFixture;

// Where the marker's red shows in one cell: the mean of its pixels, or nothing.
struct Marker
{
    bool seen = false;
    double x = 0.0, y = 0.0;
};

bool isRed(const Korvane::Image::Pixel &p)
{
    return p.i.a > 0 && p.i.r > 2 * p.i.g + 20 && p.i.r > 2 * p.i.b + 20;
}

Marker markerIn(const Korvane::Ptr<Korvane::Image> &atlas, int column, int row, int cell)
{
    Marker m;
    int count = 0;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            if (isRed(atlas->get2D(column * cell + x, row * cell + y))) {
                m.x += x;
                m.y += y;
                ++count;
            }
        }
    }
    if (count > 0) {
        m.seen = true;
        m.x /= count;
        m.y /= count;
    }
    return m;
}

class GrabThreadTemplateTest : public ImpostorFixture
{
};

TEST_F(GrabThreadTemplateTest, NoViews_FinishesAtOnceWithoutAnImage)
{
    Impostors::GrabParams params;
    params.node = tower();
    Impostors::GrabFinalThread grab(params);
    QSignalSpy finished(&grab, &FrameThread::finished);
    grab.update();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(grab.step(), GrabThreadTemplate::GRAB_DONE);
    EXPECT_FALSE(grab.takeImage());
    grab.update();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(GrabThreadTemplateTest, Progress_AfterEveryView)
{
    Impostors::GrabGBufferThread grab(unfittedParams(tower(), 8, 4, 8), 0);
    QSignalSpy progress(&grab, &FrameThread::progress);
    QSignalSpy finished(&grab, &FrameThread::finished);
    const int updates = runGrab(grab);
    ASSERT_EQ(progress.count(), 32);
    for (int k = 0; k < 32; ++k)
        EXPECT_FLOAT_EQ(progress.at(k).at(0).toFloat(), float(k + 1) / 32.0f) << k;
    EXPECT_EQ(finished.count(), 1);
    // Prepare, five steps a view, release.
    EXPECT_EQ(updates, 5 * 32 + 2);
}

TEST_F(GrabThreadTemplateTest, Atlas_EachCellHoldsItsOwnViewUpright)
{
    // The G-buffer's albedo shows the marker in its own red wherever it is seen.
    constexpr int Cell = 64;
    Impostors::GrabGBufferThread grab(params(tower(), 4, 1, Cell), 0);
    runGrab(grab);
    const Korvane::Ptr<Korvane::Image> atlas = grab.takeImage();
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getWidth(), 4 * Cell);
    ASSERT_EQ(atlas->getHeight(), Cell);
    const Marker from_y = markerIn(atlas, 0, 0, Cell);
    const Marker from_x = markerIn(atlas, 1, 0, Cell);
    const Marker from_minus_y = markerIn(atlas, 2, 0, Cell);
    const Marker from_minus_x = markerIn(atlas, 3, 0, Cell);
    // Seen from +Y the marker (+X) is on the left, from +X in front, from -Y on the right, and
    // from -X the tower hides it. Near the top of the tower, so near the top of the cell.
    ASSERT_TRUE(from_y.seen && from_x.seen && from_minus_y.seen);
    EXPECT_LT(from_y.x, Cell / 2 - 4);
    EXPECT_NEAR(from_x.x, Cell / 2, 3);
    EXPECT_GT(from_minus_y.x, Cell / 2 + 4);
    EXPECT_FALSE(from_minus_x.seen);
    for (const Marker &m : {from_y, from_x, from_minus_y})
        EXPECT_LT(m.y, Cell / 4);
}

TEST_F(GrabThreadTemplateTest, Flipped_CopiedAsDelivered)
{
    constexpr int Cell = 32;
    Korvane::testing::setRenderFlipped(true);
    Impostors::GrabGBufferThread grab(params(tower(), 4, 1, Cell), 0);
    runGrab(grab);
    Korvane::testing::setRenderFlipped(false);
    // An engine that delivers top row first is not flipped again: the bottom row is drawn first.
    const Marker m = markerIn(grab.takeImage(), 0, 0, Cell);
    ASSERT_TRUE(m.seen);
    EXPECT_GT(m.y, Cell * 3 / 4);
}

TEST_F(GrabThreadTemplateTest, Padding_SpreadsColoursButKeepsCoverage)
{
    constexpr int Cell = 32;
    // Coloured pixels outside the coverage, per padding.
    const auto colouredOutside = [](int padding, int supersampling) {
        Impostors::GrabGBufferThread grab(params(tower(), 1, 1, Cell, supersampling, padding), 0);
        runGrab(grab);
        const Korvane::Ptr<Korvane::Image> atlas = grab.takeImage();
        int covered = 0, coloured = 0;
        for (int y = 0; y < Cell; ++y) {
            for (int x = 0; x < Cell; ++x) {
                const Korvane::Image::Pixel p = atlas->get2D(x, y);
                if (p.i.a > 0)
                    ++covered;
                else if (p.i.r + p.i.g + p.i.b > 0)
                    ++coloured;
            }
        }
        return std::make_pair(covered, coloured);
    };
    const auto plain = colouredOutside(0, 1);
    const auto padded = colouredOutside(2, 1);
    const auto supersampled = colouredOutside(2, 2);
    EXPECT_GT(plain.first, 0);
    EXPECT_EQ(plain.second, 0);
    EXPECT_EQ(padded.first, plain.first);
    EXPECT_GT(padded.second, 0);
    EXPECT_GT(supersampled.second, 0);
}

TEST_F(GrabThreadTemplateTest, Cancel_DuringACopyWaitsAndReleasesOnce)
{
    struct Counting : Impostors::GrabFinalThread
    {
        using GrabFinalThread::GrabFinalThread;
        int releases = 0;
        void release() override { ++releases; }
    };
    Counting grab(params(tower(), 2, 1, 16));
    QSignalSpy cancelled(&grab, &FrameThread::cancelled);
    QSignalSpy finished(&grab, &FrameThread::finished);
    while (grab.step() != GrabThreadTemplate::GRAB_WAIT_COPY)
        grab.update();
    grab.cancel();
    EXPECT_FALSE(grab.copyJob().isRunning());
    EXPECT_EQ(grab.releases, 1);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(grab.step(), GrabThreadTemplate::GRAB_DONE);
    grab.update();
    grab.cancel();
    EXPECT_EQ(grab.releases, 1);
    EXPECT_EQ(finished.count(), 0);
}

// A grab that has ended, finished or cancelled, holds none of its view's buffers (the task goes
// only once the event loop runs), and its atlas goes to whoever takes it.
TEST_F(GrabThreadTemplateTest, Ended_HoldsNoBuffersAndHandsItsAtlasOver)
{
    struct Holding : Impostors::GrabFinalThread
    {
        using GrabFinalThread::GrabFinalThread;
        bool holdsBuffers() const
        {
            return viewImage_ || viewTexture_ || mask_ || scratch_ || alpha_ || alphaScratch_ || target_ || viewport_;
        }
    };
    Holding finished(params(tower(), 2, 1, 16));
    runGrab(finished);
    EXPECT_FALSE(finished.holdsBuffers());
    EXPECT_TRUE(finished.takeImage());
    EXPECT_FALSE(finished.takeImage()) << "handed over";

    Holding cancelled(params(tower(), 2, 1, 16));
    while (cancelled.step() != GrabThreadTemplate::GRAB_PAD)
        cancelled.update();
    ASSERT_TRUE(cancelled.holdsBuffers());
    cancelled.cancel();
    EXPECT_FALSE(cancelled.holdsBuffers());
    EXPECT_FALSE(cancelled.takeImage());
}

} // namespace

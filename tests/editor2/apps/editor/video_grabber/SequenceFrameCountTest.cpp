#include <video_grabber/SequenceFrameCount.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// GCC's and clang's 128-bit integer, marked as the extension it is, which -Wpedantic accepts.
__extension__ typedef unsigned __int128 Wide;

// A non-negative float below 2^24 as the exact fraction numerator / 2^shift.
struct Exact
{
    Wide numerator;
    int shift;
};

Exact exact(float value)
{
    int exponent = 0;
    const float mantissa = std::frexp(value, &exponent);
    return {Wide(std::ldexp(mantissa, 24)), 24 - exponent};
}

// The capture loop in exact arithmetic: frame k stands at k / fps seconds and is taken while it
// is not past the track's end at length * unit_time seconds; the first frame past it ends the run.
int64_t framesOfTheLoop(float length, float unit_time, float fps)
{
    const Exact l = exact(length);
    const Exact u = exact(unit_time);
    const Exact r = exact(fps);
    // k / (r.numerator / 2^r.shift) <= l.numerator * u.numerator / 2^(l.shift + u.shift), as
    // whole numbers.
    const int shift = r.shift + l.shift + u.shift;
    EXPECT_LT(shift, 100) << length << " " << unit_time << " " << fps;
    const Wide end = l.numerator * u.numerator * r.numerator;
    int64_t frames = 0;
    for (Wide k = 0; (k << shift) <= end; ++k)
        ++frames;
    return frames;
}

constexpr int Limit = 2147483646;

TEST(SequenceFrameCountTest, WholeFramesKeepTheirLastFrame_NoneIsAddedOnLongTracks)
{
    struct Case
    {
        float fps, length;
        int frames;
    } const cases[] = {{30.0f, 10.0f, 301},       {25.0f, 2.5f, 63},          {10.0f, 1.0f, 11},
                       {7.0f, 1.0f, 8},           {24.0f, 0.0f, 1},           {30.0f, 40000.0f, 1200001},
                       {60.0f, 36000.0f, 2160001}, {24.0f, 86400.0f, 2073601}, {1000.0f, 100000.0f, 100000001},
                       {1000.0f, 3000000.0f, Limit}};
    for (const Case &c : cases)
        EXPECT_EQ(sequenceFrameCount(c.length, 1.0f, c.fps, Limit), c.frames) << c.fps << " fps over " << c.length;
}

TEST(SequenceFrameCountTest, OddLengthsAndTheLimit)
{
    EXPECT_EQ(sequenceFrameCount(-1.0f, 1.0f, 30.0, Limit), 1);
    EXPECT_EQ(sequenceFrameCount(std::nanf(""), 1.0f, 30.0, Limit), 1);
    EXPECT_EQ(sequenceFrameCount(std::numeric_limits<float>::infinity(), 1.0f, 30.0, Limit), Limit);
    EXPECT_EQ(sequenceFrameCount(1e30f, 1.0f, 1000.0, Limit), Limit);
    // A rate in double precision a hair below the one that puts a frame on the end: the product
    // rounds to the whole frame, the frame itself lies past the end.
    EXPECT_EQ(sequenceFrameCount(10.0f, 1.0f, 6.3, Limit), 63);
    EXPECT_EQ(sequenceFrameCount(10.0f, 3.0f, 301.0 / 30.0, Limit), 301);
    EXPECT_EQ(sequenceFrameCount(10.0f, 1.0f, 6.4, Limit), 65);
    // Up to the limit and not past it.
    EXPECT_EQ(sequenceFrameCount(98.0f, 1.0f, 1.0, 100), 99);
    EXPECT_EQ(sequenceFrameCount(99.0f, 1.0f, 1.0, 100), 100);
    EXPECT_EQ(sequenceFrameCount(99.5f, 1.0f, 1.0, 100), 100);
    EXPECT_EQ(sequenceFrameCount(100.0f, 1.0f, 1.0, 100), 100);
}

// Frame rates, unit times and lengths, with every length also one float below and above: the
// count is the number of frames the loop takes. Lengths of whole frames at a rate (k / fps) land
// on the end exactly or a rounding error off it, on either side.
TEST(SequenceFrameCountTest, EqualsTheFramesTheCaptureLoopTakes)
{
    const float rates[] = {1.0f, 7.0f, 10.0f, 23.976f, 24.0f, 25.0f, 29.97f, 30.0f,
                           48.0f, 50.0f, 59.94f, 60.0f, 90.0f, 120.0f, 144.0f, 240.0f, 1000.0f};
    const float units[] = {1.0f, 0.5f, 3.0f, 0.1f};
    const float plain[] = {1e-7f, 0.04f, 0.1f, 0.3f, 0.7f, 1.0f, 1.3f, 2.5f, 10.0f, 59.99f, 60.0f, 100.0f};
    const int whole_frames[] = {1, 2, 7, 299, 300, 301, 1799, 12345};
    int compared = 0;
    for (const float fps : rates) {
        for (const float unit : units) {
            std::vector<float> lengths(std::begin(plain), std::end(plain));
            for (const int frames : whole_frames) {
                lengths.push_back(float(double(frames) / double(fps) / double(unit)));
                lengths.push_back(float(frames) / fps / unit);
            }
            for (const float length : lengths) {
                for (const float near : {std::nextafter(length, 0.0f), length,
                                         std::nextafter(length, std::numeric_limits<float>::infinity())}) {
                    ASSERT_EQ(sequenceFrameCount(near, unit, fps, Limit), framesOfTheLoop(near, unit, fps))
                        << fps << " fps, unit " << unit << ", length " << near;
                    ++compared;
                }
            }
        }
    }
    // Long tracks, where an error of a millionth of the length is a frame or more.
    struct Long
    {
        float fps, length;
    } const longs[] = {{30.0f, 40000.0f}, {60.0f, 36000.0f}, {24.0f, 86400.0f}, {29.97f, 3600.0f}, {1000.0f, 1800.0f}};
    for (const Long &l : longs) {
        for (const float near : {std::nextafter(l.length, 0.0f), l.length,
                                 std::nextafter(l.length, std::numeric_limits<float>::infinity())}) {
            ASSERT_EQ(sequenceFrameCount(near, 1.0f, l.fps, Limit), framesOfTheLoop(near, 1.0f, l.fps))
                << l.fps << " fps, length " << near;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1500);
}

} // namespace

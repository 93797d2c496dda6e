#include <video_grabber/SequenceFrameCount.h>

#include <cmath>

int sequenceFrameCount(float length, float unit_time, double rate, int limit)
{
    if (!(length > 0.0f))
        return 1;
    // The last frame is the whole part of length * unit_time * rate. The first product is exact
    // (24 by 24 bits); the second is split into its rounded value and the exact rest that fma
    // gives, so a product of whole frames that rounds up or down still yields its own frame.
    const double seconds = double(length) * double(unit_time);
    const double frames = seconds * rate;
    const double rest = std::fma(seconds, rate, -frames);
    if (!(frames < double(limit)))
        return limit;
    double last = std::floor(frames);
    if (last == frames && rest < 0.0)
        last -= 1.0;
    return last + 1.0 < double(limit) ? int(last) + 1 : limit;
}

#pragma once

class QObject;

// Remembers, for one frame, what lies under the mouse cursor in the viewports, so the tools
// that ask during a frame share one look-up. Made once for the application by create() and
// released by destroy(); update() (the frame tick) starts a new frame. The stand-in has no
// viewport to look into, so it only counts the frames.
class UnderCursorCache
{
public:
    static UnderCursorCache *create(QObject *application);
    static void destroy(UnderCursorCache *cache);

    void update();
    // Frames started so far.
    int frameCount() const { return frame_count_; }

private:
    UnderCursorCache() = default;
    ~UnderCursorCache() = default;

    int frame_count_ = 0;
};

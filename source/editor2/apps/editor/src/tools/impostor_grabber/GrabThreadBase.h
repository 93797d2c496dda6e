#pragma once

#include <editor_core/frames/FrameThread.h>

#include <korvane/KorvaneImage.h>
#include <korvane/KorvanePtr.h>

namespace Impostors {

// A task that renders one impostor image; the master steps it and takes the image when it
// has finished.
class GrabThreadBase : public FrameThread
{
    Q_OBJECT

public:
    GrabThreadBase()
        : FrameThread(nullptr)
    {
    }

    // The image made, handed over: empty when nothing was made, and once taken.
    virtual Korvane::Ptr<Korvane::Image> takeImage() = 0;
};

} // namespace Impostors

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

    // A new reference to the image made (empty when nothing was made).
    virtual Korvane::Ptr<Korvane::Image> takeImage() = 0;
};

} // namespace Impostors

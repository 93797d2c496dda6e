#pragma once

#include <korvane/KorvaneImage.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneTextures.h>

#include <functional>
#include <memory>

// Reads a rendered texture back into CPU memory without stalling the frame: the pixels are
// copied when asked and arrive once the next engine frame has run. The transfer may be
// destroyed before they arrive. GUI thread.
class TextureTransfer
{
public:
    enum State
    {
        STATE_IDLE = 0,
        STATE_PENDING = 1,
        STATE_DONE = 2,
    };

    TextureTransfer();
    ~TextureTransfer();
    TextureTransfer(const TextureTransfer &) = delete;
    TextureTransfer &operator=(const TextureTransfer &) = delete;

    // Starts reading the texture back; an earlier read-back not yet taken is dropped.
    void asyncTransferRender(const Korvane::Ptr<Korvane::Texture> &texture);
    int getState() const;
    // Calls `poll` (when set) and sleeps a millisecond until the read-back is complete or
    // `timeout_ms` have passed; whether it is complete. Frames run on the GUI thread, so a
    // pending read-back completes here only if `poll` runs one.
    bool wait(const std::function<bool()> &poll, int timeout_ms);
    // Fills `image` with the read-back pixels (row 0 at the bottom, as rendered) and returns
    // to idle; false, image unchanged, before the read-back is complete.
    bool takeImage(const Korvane::Ptr<Korvane::Image> &image);

    // What a pending delivery shares with the transfer; opaque.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

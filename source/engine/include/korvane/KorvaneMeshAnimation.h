#pragma once

#include <korvane/KorvanePtr.h>

namespace Korvane {

// A mesh animation: an ".anim" file, or an animation runtime of an imported model, both an
// `<animation frames="N">` document. The stand-in reads the frame count; the keys stay in the
// file. GUI thread only.
class MeshAnimation final : public APIInterface
{
public:
    // An empty animation: no frames until a file loads.
    static Ptr<MeshAnimation> create();

    // Reads the file (virtual, absolute or GUID path); false, with no frames, for a file that
    // is missing or no animation document, or whose frame count is no whole number from 0 up.
    bool load(const char *path);
    int getNumFrames() const { return num_frames_; }

private:
    MeshAnimation() = default;
    ~MeshAnimation() override = default;

    int num_frames_ = 0;
};

} // namespace Korvane

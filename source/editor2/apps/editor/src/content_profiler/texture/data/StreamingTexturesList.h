#pragma once

namespace tprof {

class TexturesList;

// Runs "render_streaming_textures_list" and appends what it prints to the list, in print order.
void loadStreamingTexturesList(TexturesList &list);

// Makes the renderer stream what the editor viewport shows while it lives: clears the
// renderer's memory, forces streaming and runs 30 engine frames; the force-streaming state is
// the caller's again when it goes.
class ForceStreamingGuard
{
public:
    ForceStreamingGuard();
    ~ForceStreamingGuard();
    ForceStreamingGuard(const ForceStreamingGuard &) = delete;
    ForceStreamingGuard &operator=(const ForceStreamingGuard &) = delete;

private:
    bool was_forced_;
};

} // namespace tprof

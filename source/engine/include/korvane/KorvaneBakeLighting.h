#pragma once

namespace Korvane {

// The light baker: a bake of the open world runs over the next engine frames, through its
// stages, and reports where it stands. The stand-in bakes no light maps: its bake goes through
// the stages and ends, and says so in the log, but leaves the world's data as it was.
class BakeLighting
{
public:
    enum Type
    {
        BAKE_ALL = 0,      // every node of the world
        BAKE_SELECTED = 1, // the nodes selected in the editor
    };

    // Whether a bake runs.
    static bool isBaking();
    // Starts a bake that the next frames carry out; false (and a log line) when one runs
    // already or no world is open.
    static bool start(int type);
    // A running bake ends at the next frame, without its result.
    static void stop();
    // 0 to 100 over the running bake.
    static int getProgress();
    // The stage under way; "" when no bake runs.
    static const char *getStage();

private:
    friend class Engine;

    // One frame's step of the running bake; a bake whose world was closed ends.
    static void update();
};

} // namespace Korvane

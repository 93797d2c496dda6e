#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

#include <cstdint>

namespace Korvane {

// The game: its clock, frame counter, random numbers and player. Every engine frame counts a
// game frame and, while the game is enabled, moves the game time on by the fixed frame time,
// or by the real time passed when there is none. GUI thread only.
class Game
{
public:
    Game() = delete;

    // Seconds of game time since the engine started.
    static float getTime();
    // The fixed frame time in seconds; -1 for none (real time). A value of 0 or below sets none.
    static float getIFps();
    static void setIFps(float ifps);
    static int64_t getFrame();
    static void setFrame(int64_t frame);
    static bool isEnabled();
    static void setEnabled(bool enabled);

    // Uniform numbers in [from, to) from the std::mt19937_64 seeded with "-random_seed".
    static float getRandomFloat(float from, float to);
    static double getRandomDouble(double from, double to);

    // The player set last while it exists, else the world's first player node; empty when the
    // world has none.
    static Ptr<Player> getPlayer();
    static void setPlayer(const Ptr<Player> &player);

private:
    friend class Engine;

    // Back to the start: time 0, frame 0, enabled, no fixed frame time, the generator seeded.
    static void init(uint64_t seed);
    // One engine frame.
    static void update();
};

} // namespace Korvane

#include <korvane/KorvaneBakeLighting.h>

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/EngineWork.h>

#include <atomic>

namespace Korvane {

namespace {

// The frames a bake takes: about half a second at the display's refresh, so its progress shows.
constexpr int BakeFrames = 30;

// A stage of a bake: its name and the frame it starts at.
struct Stage
{
    const char *name;
    int first_frame;
};
constexpr Stage Stages[] = {{"Collecting lights and surfaces", 0},
                            {"Lighting surfaces", 2},
                            {"Writing light data", BakeFrames - 2}};

// The running bake; GUI thread only, but isBaking may be asked from anywhere.
struct Bake
{
    std::atomic<bool> running{false};
    bool stop_requested = false;
    int frame = 0;
};

Bake &bake()
{
    static Bake *instance = new Bake;
    return *instance;
}

// A bake a test says is under way; the frames leave it alone.
std::atomic<bool> held_by_test{false};

} // namespace

bool BakeLighting::isBaking()
{
    return bake().running.load() || held_by_test.load();
}

bool BakeLighting::start(int type)
{
    if (isBaking()) {
        Log::warning("BakeLighting::start(): a bake runs already\n");
        return false;
    }
    if (!World::isLoaded()) {
        Log::warning("BakeLighting::start(): no world is open\n");
        return false;
    }
    Log::message("BakeLighting: baking %s of \"%s\"; this engine bakes no light maps, so the bake ends without "
                 "changing the world's data\n",
                 type == BAKE_SELECTED ? "the selected nodes" : "every node", World::getPath());
    Bake &running = bake();
    running.frame = 0;
    running.stop_requested = false;
    running.running = true;
    return true;
}

void BakeLighting::stop()
{
    if (bake().running)
        bake().stop_requested = true;
}

int BakeLighting::getProgress()
{
    return bake().running ? bake().frame * 100 / BakeFrames : 0;
}

const char *BakeLighting::getStage()
{
    if (!bake().running)
        return "";
    const char *stage = Stages[0].name;
    for (const Stage &candidate : Stages)
        if (bake().frame >= candidate.first_frame)
            stage = candidate.name;
    return stage;
}

void BakeLighting::update()
{
    Bake &running = bake();
    if (!running.running)
        return;
    if (running.stop_requested || !World::isLoaded()) {
        running.running = false;
        Log::message(running.stop_requested ? "BakeLighting: stopped\n"
                                            : "BakeLighting: stopped, the world was closed\n");
        return;
    }
    if (++running.frame < BakeFrames)
        return;
    running.running = false;
    Log::message("BakeLighting: done, no light maps written\n");
}

namespace testing {

void setBaking(bool value)
{
    held_by_test.store(value);
}

} // namespace testing

} // namespace Korvane

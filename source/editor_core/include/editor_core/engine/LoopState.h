#pragma once

namespace engine {

// The process-wide state of the editor's engine loop: stopped while anyone holds a stop (an
// import, a build), running in the background while anyone holds a claim, else running only
// while the editor is the active application. Stops and claims are counted and come in pairs.
class LoopState
{
public:
    enum State { Stopped = 0, UpdateInBackground = 1, Running = 2 };

    static int getState();
    static void stopUpdate();
    static void releaseUpdate();
    static void claimUpdateInBackground();
    static void disclaimUpdateInBackground();
};

} // namespace engine

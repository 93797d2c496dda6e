#pragma once

#include <korvane/KorvaneEvent.h>

namespace Korvane {

// The screen the engine shows while it starts. Nothing is drawn here: the render-begin event
// lets a host repaint its own splash with the current message while the engine is busy.
class LoadingScreen
{
public:
    // Raised on the starting thread each time the engine moves to a new loading stage.
    static Event<> &getEventRenderBegin();
    // The current stage's message ("" before the first stage) and its progress, 0 to 100.
    static const char *getMessage();
    static int getProgress();

    // Makes `message` and `progress` current and raises the render-begin event.
    static void render(const char *message, int progress);
};

} // namespace Korvane

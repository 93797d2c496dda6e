#pragma once

namespace Korvane {

// What an editor plugs into the engine to follow its life: the engine calls these on the
// thread that runs its frames. Each hook does nothing unless overridden.
//
// init() runs when the logic is added to a running engine, shutdown() when it is removed or
// the engine shuts down; update() and postUpdate() bracket the rest of every frame; the world
// hooks run around loading and closing a world, and worldSave() once the open world was written
// to its file (under its new path when saved elsewhere).
class EditorLogic
{
public:
    EditorLogic() = default;
    EditorLogic(const EditorLogic &) = delete;
    EditorLogic &operator=(const EditorLogic &) = delete;
    virtual ~EditorLogic();

    virtual void init();
    virtual void shutdown();
    virtual void update();
    virtual void postUpdate();
    virtual void worldInit();
    virtual void worldShutdown();
    virtual void worldSave();
};

} // namespace Korvane

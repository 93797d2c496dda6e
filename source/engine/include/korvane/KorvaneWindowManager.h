#pragma once

#include <korvane/KorvanePtr.h>

namespace Korvane {

// A window the engine opened itself. The stand-in shows nothing on screen; it keeps the state
// a host asks for.
class EngineWindow : public APIInterface
{
public:
    void show() { hidden_ = false; }
    void hide() { hidden_ = true; }
    bool isHidden() const { return hidden_; }

private:
    friend class WindowManager;
    EngineWindow() = default;
    ~EngineWindow() override;

    bool hidden_ = false;
};

// The engine's own windows.
class WindowManager
{
public:
    // The window the engine renders into when no host gives it one; empty while no engine runs.
    static Ptr<EngineWindow> getMainWindow();
};

} // namespace Korvane

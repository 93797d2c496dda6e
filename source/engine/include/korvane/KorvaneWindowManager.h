#pragma once

#include <korvane/KorvaneMathLib.h>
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

    // The size of the picture the window renders, in pixels: the engine's default video mode
    // until a host sets another.
    Math::ivec2 getRenderSize() const { return render_size_; }
    void setRenderSize(const Math::ivec2 &size) { render_size_ = size; }

private:
    friend class WindowManager;
    EngineWindow() = default;
    ~EngineWindow() override;

    bool hidden_ = false;
    Math::ivec2 render_size_{1280, 720};
};

// The engine's own windows.
class WindowManager
{
public:
    // The window the engine renders into when no host gives it one; empty while no engine runs.
    static Ptr<EngineWindow> getMainWindow();
};

} // namespace Korvane

#pragma once

#include <editor_core/windows/RenderWindow.h>

#include <korvane/KorvaneGui.h>

namespace KorvaneEditor {

// A render window whose whole content is drawn by the engine's GUI; the engine script that
// fills it is driven through the window's frame update.
class EngineGuiWindow : public RenderWindow
{
    Q_OBJECT

public:
    explicit EngineGuiWindow(QWidget *parent = nullptr);
    ~EngineGuiWindow() override;

    // The engine GUI that fills the window, made on first use.
    const Korvane::Ptr<Korvane::Gui> &getGui();

private:
    Korvane::Ptr<Korvane::Gui> gui_;
};

} // namespace KorvaneEditor

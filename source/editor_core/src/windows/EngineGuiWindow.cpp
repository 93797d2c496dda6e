/*
 * A render window that creates its engine GUI on first request and hands back the same one on
 * later calls.
 */
#include <editor_core/windows/EngineGuiWindow.h>

namespace KorvaneEditor {

EngineGuiWindow::EngineGuiWindow(QWidget *parent)
    : RenderWindow(parent)
{
}

EngineGuiWindow::~EngineGuiWindow() = default;

const Korvane::Ptr<Korvane::Gui> &EngineGuiWindow::getGui()
{
    if (!gui_)
        gui_ = Korvane::Gui::create(this);
    return gui_;
}

} // namespace KorvaneEditor

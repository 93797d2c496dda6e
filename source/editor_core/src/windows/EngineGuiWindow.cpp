#include <editor_core/windows/EngineGuiWindow.h>

namespace KorvaneEditor {

EngineGuiWindow::EngineGuiWindow(QWidget *parent)
    : RenderWindow(parent)
{
}

EngineGuiWindow::~EngineGuiWindow() = default;

} // namespace KorvaneEditor

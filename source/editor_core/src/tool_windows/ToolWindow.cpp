/*
 * Owns one tool widget and shows or hides it. When WindowManager has the widget registered under
 * its object name, the work goes through the manager; otherwise it is done on the widget directly.
 * add replaces any earlier widget, and release unregisters and deletes the current one; the
 * destructor calls it as well.
 */
#include <editor_core/tool_windows/ToolWindow.h>

#include <korvane/Assert.h>

namespace KorvaneEditor {

ToolWindow::~ToolWindow()
{
    release();
}

void ToolWindow::add(QWidget *window, WindowManager::AreaType area)
{
    // The object name is the key isRegistered looks up.
    SOFT_ASSERT(window && !window->objectName().isEmpty());
    release();
    window_ = window;
    // Without a WindowManager instance the widget stays unregistered and is shown or hidden
    // directly.
    if (WindowManager::instance())
        WindowManager::add(window, area);
}

bool ToolWindow::isVisible() const
{
    if (!window_)
        return false;
    return isRegistered() ? WindowManager::isVisible(window_) : window_->isVisible();
}

void ToolWindow::show()
{
    setShown(true);
}

void ToolWindow::hide()
{
    setShown(false);
}

void ToolWindow::release()
{
    if (!window_)
        return;
    if (isRegistered())
        WindowManager::remove(window_);
    delete window_.data();
    window_ = nullptr;
}

void ToolWindow::setShown(bool shown)
{
    if (!window_)
        return;
    if (!isRegistered())
        window_->setVisible(shown);
    else if (shown)
        WindowManager::show(window_);
    else
        WindowManager::hide(window_);
}

bool ToolWindow::isRegistered() const
{
    // Counts as registered only if the manager's entry under that name is this very widget, not
    // another one with the same name.
    return window_ && WindowManager::find(window_->objectName()) == window_;
}

} // namespace KorvaneEditor

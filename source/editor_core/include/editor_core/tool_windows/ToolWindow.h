#pragma once

#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <QPointer>
#include <QWidget>

namespace KorvaneEditor {

// A window that a presenter owns and the window manager places: registered once under its
// object name, afterwards only shown and hidden, and taken back from the manager and deleted
// with its holder. Without a window manager it is shown and hidden as a plain widget.
class ToolWindow
{
public:
    ToolWindow() = default;
    ~ToolWindow();
    ToolWindow(const ToolWindow &) = delete;
    ToolWindow &operator=(const ToolWindow &) = delete;

    QWidget *widget() const { return window_; }

    // Takes the window (it must have its object name) and registers it; a window held before
    // is released first.
    void add(QWidget *window, WindowManager::AreaType area);
    bool isVisible() const;
    void show();
    void hide();
    // Takes the window back from the manager and deletes it.
    void release();

private:
    bool isRegistered() const;
    void setShown(bool shown);

    QPointer<QWidget> window_;
};

// The side of a presenter with one tool window that the window toggles use; the presenter
// puts its window in `window_`.
class ToolWindowOwner
{
public:
    bool isWindowVisible() const { return window_.isVisible(); }
    void showWindow() { window_.show(); }
    void hideWindow() { window_.hide(); }

protected:
    ToolWindowOwner() = default;
    ~ToolWindowOwner() = default;

    ToolWindow window_;
};

} // namespace KorvaneEditor

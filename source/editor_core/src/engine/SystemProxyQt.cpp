#include <editor_core/engine/SystemProxyQt.h>

SystemProxyQt::SystemProxyQt(QObject *parent)
    : QObject(parent)
{
}

SystemProxyQt::~SystemProxyQt() = default;

void SystemProxyQt::engineInitialized()
{
    engine_initialized_ = true;
}

void SystemProxyQt::focusGained()
{
    if (!track_focus)
        return;
    ++focus_gained_count_;
    Korvane::CustomSystemProxy::focusGained();
}

void SystemProxyQt::focusLost()
{
    if (!track_focus)
        return;
    ++focus_lost_count_;
    Korvane::CustomSystemProxy::focusLost();
}

void SystemProxyQt::toggleEngineViewportWindow()
{
    engine_viewport_window_shown_ = !engine_viewport_window_shown_;
    emit engineViewportWindowToggled(engine_viewport_window_shown_);
}

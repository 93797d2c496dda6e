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
    ++focus_gained_count_;
    Korvane::CustomSystemProxy::focusGained();
}

void SystemProxyQt::focusLost()
{
    ++focus_lost_count_;
    Korvane::CustomSystemProxy::focusLost();
}

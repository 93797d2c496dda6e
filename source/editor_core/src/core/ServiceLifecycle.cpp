/*
 * Tracks whether a service is initialized. init soft-asserts that it was not already initialized,
 * and shutdown always clears the flag.
 */
#include <editor_core/core/ServiceLifecycle.h>

#include <korvane/Assert.h>

ServiceLifecycle::ServiceLifecycle(QObject *parent)
    : QObject(parent)
{
}

ServiceLifecycle::~ServiceLifecycle() = default;

void ServiceLifecycle::init()
{
    SOFT_ASSERT(!initialized_);
    initialized_ = true;
}

void ServiceLifecycle::shutdown()
{
    initialized_ = false;
}

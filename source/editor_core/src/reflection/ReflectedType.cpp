/*
 * Records in a file-wide flag whether init has run more recently than shutdown; isInitialized
 * reports that flag.
 */
#include <editor_core/reflection/ReflectedType.h>

namespace {

bool initialized = false;

} // namespace

void ReflectedType::init()
{
    initialized = true;
}

void ReflectedType::shutdown()
{
    initialized = false;
}

bool ReflectedType::isInitialized()
{
    return initialized;
}

/*
 * Keeps two engine-side parts of callbacks: a fatal log for an abstract run, and a destructor that
 * tells its connection the callback is gone.
 */
#include <korvane/KorvaneCallback.h>

#include <korvane/KorvaneEvent.h>
#include <korvane/KorvaneLog.h>

namespace Korvane {

namespace detail {

void reportAbstractRun(int line, const char *what)
{
    Log::fatal("%s:%d: Assertion: '%s'\n", "KorvaneCallback", line, what);
}

} // namespace detail

CallbackBase::~CallbackBase()
{
    if (connection)
        connection->onCallbackDestroyed();
}

bool CallbackBase::isSuppressed() const
{
    return connection && !connection->enabled;
}

} // namespace Korvane

#include <korvane/KorvaneEvent.h>

#include <korvane/Assert.h>

#include <new>

namespace Korvane {

namespace {

// A small positive number per thread; never ReentrantMutex's "no owner" value.
int64_t currentThreadId()
{
    static std::atomic<int64_t> next{1};
    thread_local const int64_t id = next.fetch_add(1, std::memory_order_relaxed);
    return id;
}

} // namespace

EventConnection::~EventConnection()
{
    if (event)
        event->disconnect(this);
}

void EventConnection::onCallbackDestroyed()
{
    event = nullptr;
}

void ReentrantMutex::lock()
{
    const int64_t self = currentThreadId();
    if (owner_.load(std::memory_order_relaxed) == self) {
        ++depth_;
        return;
    }
    mutex_.lock();
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
}

void ReentrantMutex::unlock()
{
    if (--depth_ > 0)
        return;
    owner_.store(NoOwner, std::memory_order_relaxed);
    mutex_.unlock();
}

bool EventBase::empty() const
{
    return callbacks.empty();
}

void EventBase::setEnabled(bool value)
{
    enabled = value;
}

bool EventBase::isEnabled() const
{
    return enabled;
}

EventBase::~EventBase()
{
    KORVANE_ASSERT(invoke_stack.empty());
    for (size_t i = size_t(callbacks.size()); i > 0; --i)
        delete callbacks[i - 1];
}

CallbackBase *EventBase::connect(CallbackBase *callback)
{
    std::lock_guard<ReentrantMutex> lock(mutex);
    try {
        callbacks.append(callback);
    } catch (const std::bad_alloc &) {
        // The event owns its callbacks from here on, also the one it had no room for.
        delete callback;
        throw;
    }
    return callback;
}

CallbackBase *EventBase::connect(EventConnection &connection, CallbackBase *callback)
{
    if (connection.event)
        connection.event->disconnect(&connection);
    connection.event = this;
    callback->connection = &connection;
    return connect(callback);
}

bool EventBase::disconnect(uint32_t id)
{
    return removeFirst([id](const CallbackBase *callback) { return callback->hash() == id; });
}

bool EventBase::disconnect(EventConnection *connection)
{
    return removeFirst(
        [connection](const CallbackBase *callback) { return callback->connection == connection; });
}

bool EventBase::disconnect(CallbackBase *callback)
{
    return removeFirst([callback](const CallbackBase *candidate) { return candidate == callback; });
}

template <typename Match>
bool EventBase::removeFirst(Match match)
{
    std::lock_guard<ReentrantMutex> lock(mutex);
    for (size_t position = 0; position < size_t(callbacks.size()); ++position) {
        CallbackBase *callback = callbacks[position];
        if (!match(callback))
            continue;
        // A raise in progress keeps pointing at the callback after the one it is calling, and
        // its end keeps covering what it started with. A callback connected during the raise
        // lies at or beyond the end, so removing it must not move the end.
        const int32_t removed = int32_t(position);
        for (size_t i = 0; i < size_t(invoke_stack.size()); ++i) {
            Cursor *cursor = invoke_stack[i];
            if (cursor->current >= removed)
                --cursor->current;
            if (cursor->end > removed)
                --cursor->end;
        }
        callbacks.remove(position);
        delete callback;
        return true;
    }
    return false;
}

} // namespace Korvane

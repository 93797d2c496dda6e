#pragma once

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneVector.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <type_traits>

// Engine events: lists of owned callbacks, raised synchronously on the raising thread under a
// reentrant mutex. The engine library and the system call each other's events through the
// virtual slots, whose order is fixed: empty, setEnabled, isEnabled, destructor, connect,
// disconnect by id, by connection, by callback.

namespace Korvane {

class EventBase;

// A subscriber's handle on one event subscription, embedded by value in the subscriber: its
// `enabled` switch silences the callback, and destroying it unsubscribes.
class EventConnection
{
public:
    EventConnection() = default;
    EventConnection(const EventConnection &) = delete;
    EventConnection &operator=(const EventConnection &) = delete;
    virtual ~EventConnection();

    // Called by a callback of this connection that is being destroyed: the subscription is gone.
    virtual void onCallbackDestroyed();

    // The event subscribed to, or null.
    EventBase *event = nullptr;
    bool enabled = true;
};

// A mutex that the thread holding it may lock again, so that a callback can raise, connect to
// or disconnect from the event that is calling it.
class ReentrantMutex
{
public:
    ReentrantMutex() = default;
    ReentrantMutex(const ReentrantMutex &) = delete;
    ReentrantMutex &operator=(const ReentrantMutex &) = delete;

    void lock();
    void unlock();

private:
    static constexpr int64_t NoOwner = INT64_MAX;

    // Only the owning thread ever finds its own id here, so relaxed reads suffice.
    std::atomic<int64_t> owner_{NoOwner};
    int32_t depth_ = 0;
    std::mutex mutex_;
};

// The untyped event: owns its callbacks, in subscription order.
class EventBase
{
public:
    EventBase() = default;
    EventBase(const EventBase &) = delete;
    EventBase &operator=(const EventBase &) = delete;

    virtual bool empty() const;
    virtual void setEnabled(bool value);
    virtual bool isEnabled() const;
    // Must not run while the event is being raised; deletes the callbacks, last first.
    virtual ~EventBase();
    // Takes ownership of `callback` and returns it; throws std::bad_alloc (the callback deleted)
    // when memory has no room for it.
    virtual CallbackBase *connect(CallbackBase *callback);
    // Each removes and deletes the first matching callback; false when none matched.
    virtual bool disconnect(uint32_t id);
    virtual bool disconnect(EventConnection *connection);
    virtual bool disconnect(CallbackBase *callback);

    // Subscribes through `connection`, which gives up the subscription it held before.
    CallbackBase *connect(EventConnection &connection, CallbackBase *callback);

protected:
    // Runs `call` on each callback present when the raise starts, in order. Callbacks removed
    // meanwhile are skipped and the rest still run once; callbacks connected meanwhile wait for
    // the next raise.
    template <typename Call>
    void dispatch(Call call);

private:
    // The position of a raise in progress; removals move it.
    struct Cursor
    {
        int32_t current;
        int32_t end;
    };

    template <typename Match>
    bool removeFirst(Match match);

    bool enabled = true;
    ReentrantMutex mutex;
    Vector<CallbackBase *> callbacks;
    Vector<Cursor *, unsigned char> invoke_stack;
};

template <typename Call>
void EventBase::dispatch(Call call)
{
    std::lock_guard<ReentrantMutex> lock(mutex);
    if (!enabled || callbacks.empty())
        return;
    // Removals rewrite the cursor through invoke_stack, so it is read anew after every call.
    Cursor cursor{0, int32_t(callbacks.size())};
    invoke_stack.append(&cursor);
    // A callback that throws (memory ran out in it) must not leave its cursor behind.
    struct Pop
    {
        Vector<Cursor *, unsigned char> &stack;
        ~Pop() { stack.remove(); }
    } pop{invoke_stack};
    for (; cursor.current < cursor.end; ++cursor.current)
        call(callbacks[size_t(cursor.current)]);
}

template <typename... Args>
struct EventTypeList
{
};

namespace detail {

// The callback interface of an event with these argument types.
template <typename... Args>
struct EventCallback;

template <>
struct EventCallback<>
{
    using Type = CallbackBase;
};

template <typename A1>
struct EventCallback<A1>
{
    using Type = CallbackBase1<A1>;
};

template <typename A1, typename A2>
struct EventCallback<A1, A2>
{
    using Type = CallbackBase2<A1, A2>;
};

} // namespace detail

template <typename List>
class EventHelper;

// Connecting only callbacks of the event's interface, so raising can call them with its
// arguments.
template <typename... Args>
class EventHelper<EventTypeList<Args...>> : public EventBase
{
public:
    using Callback = typename detail::EventCallback<Args...>::Type;

    template <typename T>
    T *connect(T *callback)
    {
        static_assert(std::is_base_of_v<Callback, T>, "the callback must take the event's arguments");
        EventBase::connect(callback);
        return callback;
    }

    template <typename T>
    T *connect(EventConnection &connection, T *callback)
    {
        static_assert(std::is_base_of_v<Callback, T>, "the callback must take the event's arguments");
        EventBase::connect(connection, callback);
        return callback;
    }
};

// The face of an event that subscribers see: connect and disconnect.
template <typename... Args>
class Event : public EventHelper<EventTypeList<Args...>>
{
};

// The event as its owner holds it: it can also be raised.
template <typename... Args>
class EventInvoker : public Event<Args...>
{
public:
    // Calls every callback in subscription order, unless the event is disabled. Each callback
    // gets its own copy of the arguments.
    void run(const Args &...args)
    {
        this->dispatch([&args...](CallbackBase *callback) {
            if constexpr (sizeof...(Args) == 0)
                callback->run();
            else
                static_cast<typename Event<Args...>::Callback *>(callback)->run(args...);
        });
    }
};

} // namespace Korvane

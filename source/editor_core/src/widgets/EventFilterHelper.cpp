/*
 * Installs itself as an event filter on one object and runs the callbacks added for an event's
 * type, in the order they were added.
 */
#include <editor_core/widgets/EventFilterHelper.h>

#include <korvane/Assert.h>

#include <utility>

EventFilterHelper::EventFilterHelper(QObject *watched, QObject *parent)
    : QObject(parent)
    , watched_(watched)
{
    SOFT_ASSERT(watched);
    watched->installEventFilter(this);
}

void EventFilterHelper::addCallback(QEvent::Type type, Callback callback)
{
    callbacks_[int(type)].push_back(std::move(callback));
}

bool EventFilterHelper::eventFilter(QObject *watched, QEvent *event)
{
    // Events of any other object this helper filters are passed on untouched.
    if (watched == watched_) {
        const auto found = callbacks_.constFind(int(event->type()));
        if (found != callbacks_.constEnd()) {
            // A callback may add callbacks or schedule this helper's end: call a copy.
            const std::vector<Callback> callbacks = found.value();
            for (const Callback &callback : callbacks)
                callback(event);
        }
    }
    // The base filter's result is returned, so callbacks observe events without stopping them.
    return QObject::eventFilter(watched, event);
}

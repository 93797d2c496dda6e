#include "HeldModifiers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace KorvaneEditor {

HeldModifiers::HeldModifiers(Query query, QObject *parent)
    : QObject(parent)
    , query_(query ? std::move(query) : Query(&QGuiApplication::queryKeyboardModifiers))
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

Qt::KeyboardModifiers HeldModifiers::current()
{
    if (stale_) {
        held_ = query_();
        stale_ = false;
    }
    return held_;
}

bool HeldModifiers::eventFilter(QObject *watched, QEvent *event)
{
    // Whatever the window system sends (input, focus, activation, exposure) may come with a
    // change of the modifiers; timers and the editor's own posted events never do.
    if (event->spontaneous())
        stale_ = true;
    return QObject::eventFilter(watched, event);
}

} // namespace KorvaneEditor

/*
 * Sets an application-wide override cursor for the object's lifetime; nested instances restore the
 * cursors in reverse order.
 */
#include <editor_core/widgets/OverrideCursor.h>

#include <QGuiApplication>

namespace core {

OverrideCursor::OverrideCursor(const QCursor &cursor)
{
    QGuiApplication::setOverrideCursor(cursor);
}

OverrideCursor::~OverrideCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace core

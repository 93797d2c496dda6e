/*
 * Chooses the Qt platform argument: on Windows it carries the given DPI awareness, and elsewhere
 * QT_QPA_PLATFORM is kept, falling back to xcb when unset or empty.
 */
#include <os/Platform.h>

#include <QtGlobal>

namespace os {

QByteArray platformArgument(int dpiAwareness)
{
#if defined(_WIN32)
    return QByteArray("windows:dpiawareness=") + QByteArray::number(dpiAwareness);
#else
    Q_UNUSED(dpiAwareness)
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    return chosen.isEmpty() ? QByteArrayLiteral("xcb") : chosen;
#endif
}

} // namespace os

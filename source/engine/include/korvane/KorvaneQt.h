#pragma once

#include <korvane/KorvaneString.h>

#include <QByteArray>
#include <QString>

// Crossing between Qt's UTF-16 text and the engine's UTF-8 strings.

namespace Korvane {

inline QString toQString(const String &text)
{
    return QString::fromUtf8(text.get(), text.size());
}

// Texts longer than the buffer simply move to the heap.
inline StringStack<256> toKorvaneString(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return StringStack<256>(utf8.constData(), utf8.size());
}

} // namespace Korvane

/*
 * Gives the engine string of a Qt string through its UTF-8 encoding.
 */
#include <packages/EngineText.h>

namespace pkg {

Korvane::String utf8(const QString &text)
{
    return Korvane::String(text.toUtf8().constData());
}

} // namespace pkg

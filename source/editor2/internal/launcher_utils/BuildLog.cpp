/*
 * Turns one debug-stream text into a single engine log line, sent as UTF-8.
 */
#include "BuildLog.h"

namespace build {

void writeLogLine(Korvane::Log::Level level, QString text)
{
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    text.append(QLatin1Char('\n'));
    Korvane::Log::write(level, text.toUtf8().constData());
}

} // namespace build

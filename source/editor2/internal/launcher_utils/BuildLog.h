#pragma once

#include <korvane/KorvaneLog.h>

#include <QDebug>
#include <QString>

// Build tool log lines in the form of Qt's debug stream (items separated by one blank, QStrings
// in double quotes, C texts as they are), written straight to the engine log so that they look
// the same whether or not Qt's messages are routed there.

namespace build {

// Writes `text` as one line: the debug stream's trailing blank is dropped and "\n" added.
void writeLogLine(Korvane::Log::Level level, QString text);

template <typename... Items>
void logLine(Korvane::Log::Level level, const Items &...items)
{
    QString text;
    {
        QDebug stream(&text);
        (static_cast<void>(stream << items), ...);
    }
    writeLogLine(level, std::move(text));
}

template <typename... Items>
void logDebug(const Items &...items)
{
    logLine(Korvane::Log::Message, items...);
}

template <typename... Items>
void logWarning(const Items &...items)
{
    logLine(Korvane::Log::Warning, items...);
}

} // namespace build

#pragma once

#include <korvane/KorvaneLog.h>

#include <QDebug>
#include <QString>

// Build tool log lines in the form of Qt's debug stream (items separated by one blank, C texts as
// they are), written straight to the engine log so that they look the same whether or not Qt's
// messages are routed there. The first item is the line's message and is written as it is, also
// when it is a QString (a translated text); the QStrings after it are values and stand in double
// quotes, so a path with blanks reads as one.

namespace build {

// Writes `text` as one line: the debug stream's trailing blank is dropped and "\n" added.
void writeLogLine(Korvane::Log::Level level, QString text);

// An empty line.
inline void logLine(Korvane::Log::Level level)
{
    writeLogLine(level, QString());
}

template <typename Message, typename... Values>
void logLine(Korvane::Log::Level level, const Message &message, const Values &...values)
{
    QString text;
    {
        QDebug stream(&text);
        stream.noquote() << message;
        stream.quote();
        (static_cast<void>(stream << values), ...);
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

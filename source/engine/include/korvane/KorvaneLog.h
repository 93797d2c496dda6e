#pragma once

#include <functional>

#if defined(__GNUC__)
#define KORVANE_PRINTF_FORMAT(format_index, first_argument) \
    __attribute__((format(printf, format_index, first_argument)))
#else
#define KORVANE_PRINTF_FORMAT(format_index, first_argument)
#endif

namespace Korvane {

// The engine log: printf-style lines, each carrying its own "\n", written to the log file
// (warnings, errors and fatal lines with their prefix) and handed to every listener.
// Thread-safe; fatal() does not stop the program.
//
// Logging never throws, so a handler of running out of memory can always tell why: a line is
// formatted without memory unless it is long (then cut short when there is none), and a line
// that memory can't keep until the file opens takes a place held for it from the start. A line
// that finds no room anywhere, or that a listener runs out of memory storing, is counted, and
// the count is logged as soon as memory allows.
class Log
{
public:
    enum Level { Message = 0, Warning = 1, Error = 2, Fatal = 3 };
    using Listener = std::function<void(Level level, const char *text)>;

    static void message(const char *format, ...) KORVANE_PRINTF_FORMAT(1, 2);
    static void warning(const char *format, ...) KORVANE_PRINTF_FORMAT(1, 2);
    static void error(const char *format, ...) KORVANE_PRINTF_FORMAT(1, 2);
    static void fatal(const char *format, ...) KORVANE_PRINTF_FORMAT(1, 2);
    static void write(Level level, const char *text);

    // Truncates the file at `path` and writes the lines logged before it was opened.
    static bool open(const char *path);
    static void close();
    static bool isOpened();

    // Listeners run synchronously on the logging thread, under the log's lock. One may remove
    // itself, and one that throws std::bad_alloc loses the line (counted as above).
    static int addListener(Listener listener);
    static void removeListener(int id);
};

} // namespace Korvane

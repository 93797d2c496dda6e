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

    // Listeners run synchronously on the logging thread, under the log's lock.
    static int addListener(Listener listener);
    static void removeListener(int id);
};

} // namespace Korvane

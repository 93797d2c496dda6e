#pragma once

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneEvent.h>

namespace Korvane {

// The engine console: named commands and variables driven by text lines, and the output that
// command results and log lines produce.
//
// run() only queues a line; flush() runs the queued lines in order and then hands every pending
// output line (log lines included, each with its level) to the output event's subscribers,
// synchronously on the calling thread. So a caller that subscribes, runs a command and flushes
// sees exactly that command's output before flush() returns.
//
// Commands and variables share one name space. Texts returned by getString() and getLastError()
// stay valid until the variable or the last error changes.
class Console
{
public:
    enum LEVEL
    {
        LEVEL_MESSAGE = 0,
        LEVEL_WARNING = 1,
        LEVEL_ERROR = 2,
        LEVEL_FATAL = 3,
    };

    // Runs with the word count and the words of the line, the command's own name first.
    using CommandCallback = CallbackBase2<int, char **>;

    // Takes ownership of `callback`; a taken or empty name is logged and the callback deleted.
    static bool addCommand(const char *name, const char *description, CommandCallback *callback);
    // Removing a command that does not exist is no error: it returns false quietly.
    static bool removeCommand(const char *name);
    static bool isCommand(const char *name);

    static bool addVariable(const char *name, const char *description, int value);
    static bool addVariable(const char *name, const char *description, float value);
    static bool addVariable(const char *name, const char *description, const char *value);
    static bool removeVariable(const char *name);
    static bool isVariable(const char *name);

    // The description of a command or variable; null for an unknown name.
    static const char *getDescription(const char *name);

    // Each kind reads as the others too ("12" as 12, 1.5 as 1). Unknown variables read 0 or
    // null; setting one is logged and changes nothing.
    static int getInt(const char *name);
    static void setInt(const char *name, int value);
    static float getFloat(const char *name);
    static void setFloat(const char *name, float value);
    static const char *getString(const char *name);
    static void setString(const char *name, const char *value);

    // Queues a line: a command and its arguments, "variable value" to set a variable, or a bare
    // variable name to print its value. Double quotes group words.
    static void run(const char *line);
    static void flush();

    static Event<const char *, LEVEL> &getEventOutput();

    // The text of the most recent error or fatal output line; "" when there was none.
    static const char *getLastError();

private:
    friend class Engine;

    // The console starts with the engine, before its first log line, so that output subscribers
    // made later still get the whole start-up on the first flush.
    static void init();
    // The console ends with the engine: every command and variable, the queue and the
    // undelivered output go.
    static void clear();
};

} // namespace Korvane

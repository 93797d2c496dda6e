/*
 * Keeps a process-wide table of named commands and typed variables, a queue of command lines and a
 * buffer of log output, all behind one mutex. Log lines reach the buffer through a listener
 * installed on first use of the state. run only queues a line; flush executes the queued lines and
 * then hands the buffered output to the output event's subscribers. Commands are looked up under
 * the lock but run outside it. Commands and variables share one namespace, so a name can't be
 * both.
 */
#include <korvane/KorvaneConsole.h>

#include <korvane/KorvaneLog.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

// Output nobody flushes (a program that logs without running frames) must not grow forever:
// beyond this many lines the oldest are dropped.
constexpr size_t MaxPendingOutput = 10000;

enum class Kind { Int, Float, String };

struct Variable
{
    explicit Variable(Kind k)
        : kind(k)
    {
    }

    Kind kind;
    std::string description;
    // Numeric kinds keep their value here and its text below; strings keep their leading number.
    double number = 0.0;
    std::string text;
};

struct Command
{
    std::string description;
    // Owned by the table from registration until removeCommand or clear destroys it.
    std::unique_ptr<Console::CommandCallback> callback;
};

struct Output
{
    Console::LEVEL level;
    std::string text;
};

struct ConsoleState
{
    // Never held while a command, a subscriber or the log runs: the log calls into the console
    // under its own lock, so the console must not call the log under this one.
    std::mutex mutex;
    std::unordered_map<std::string, Command> commands;
    std::unordered_map<std::string, Variable> variables;
    std::deque<std::string> queue;
    std::deque<Output> output;
    std::string lastError;
    // Its subscribers are run only from flush, outside the mutex.
    EventInvoker<const char *, Console::LEVEL> eventOutput;
};

// Called by the log listener for every line and takes the console mutex, which is why the console
// never logs while holding it. Error and fatal lines also become the last error. Once 10000 lines
// wait, each new line drops the oldest, so the newest 10000 are kept.
void queueOutput(ConsoleState &s, Log::Level level, const char *text)
{
    std::lock_guard<std::mutex> lock(s.mutex);
    if (level == Log::Error || level == Log::Fatal)
        s.lastError = text;
    if (s.output.size() >= MaxPendingOutput)
        s.output.pop_front();
    s.output.push_back({Console::LEVEL(level), text});
}

ConsoleState &state()
{
    // The listener is added exactly once, on first use, so init only has to touch the state to
    // start capturing log output.
    static ConsoleState *instance = [] {
        // Never destroyed: subscribers and log lines may still arrive during static destruction.
        auto *s = new ConsoleState;
        Log::addListener([s](Log::Level level, const char *text) { queueOutput(*s, level, text); });
        return s;
    }();
    return *instance;
}

// Quotes and blanks are refused because execute splits lines on them, so such a name could never
// be typed.
bool isValidName(const char *name)
{
    if (!name || !*name)
        return false;
    for (const char *c = name; *c; ++c)
        if (*c == '"' || std::isspace(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

std::string formatNumber(double value, bool integral)
{
    char buffer[64];
    // The cast to long long is only reached with whole values within int range: ints are clamped
    // first, and strings get integral text only from int values.
    if (integral)
        std::snprintf(buffer, sizeof(buffer), "%lld", static_cast<long long>(value));
    else
        std::snprintf(buffer, sizeof(buffer), "%g", value);
    return buffer;
}

double clampToInt(double value)
{
    if (std::isnan(value))
        return 0.0;
    return std::trunc(std::fmin(std::fmax(value, double(INT_MIN)), double(INT_MAX)));
}

void assignNumber(Variable &variable, double value, bool integral)
{
    switch (variable.kind) {
    case Kind::Int:
        variable.number = clampToInt(value);
        variable.text = formatNumber(variable.number, true);
        break;
    case Kind::Float:
        // Rounding through float keeps the stored number equal to what getFloat later returns.
        variable.number = double(float(value));
        variable.text = formatNumber(variable.number, false);
        break;
    // A string set from a number takes that number's text, so setFloat on a string variable with
    // 2.5f stores "2.5".
    case Kind::String:
        variable.number = value;
        variable.text = formatNumber(value, integral);
        break;
    }
}

// Numeric kinds take only a whole number text of their kind; false leaves the variable as it was.
bool assignText(Variable &variable, const char *text)
{
    if (variable.kind == Kind::String) {
        variable.text = text ? text : "";
        // The number is whatever atof reads from the start, so "12abc" keeps 12 and "abc" keeps 0.
        variable.number = std::atof(variable.text.c_str());
        return true;
    }
    if (!text || !*text)
        return false;
    char *end = nullptr;
    // Cleared so that an ERANGE left by an earlier call isn't taken for an overflow here.
    errno = 0;
    if (variable.kind == Kind::Int) {
        const long value = std::strtol(text, &end, 10);
        // The whole text must parse: "12" is accepted, while "12 ", "1.5" and "x" are refused.
        // long can be wider than int, so the int range is checked besides ERANGE.
        if (*end || errno == ERANGE || value < INT_MIN || value > INT_MAX)
            return false;
        assignNumber(variable, double(value), true);
    } else {
        const double value = std::strtod(text, &end);
        // Out-of-range text such as "1e999" sets ERANGE and is refused. An accepted value is then
        // rounded to float by assignNumber.
        if (*end || errno == ERANGE)
            return false;
        assignNumber(variable, value, false);
    }
    return true;
}

enum class SetResult { Done, Unknown, Invalid };

// Finds the variable under the lock and applies `assign` to it.
template <typename Assign>
SetResult changeVariable(const char *name, Assign assign)
{
    ConsoleState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto it = name ? s.variables.find(name) : s.variables.end();
    if (it == s.variables.end())
        return SetResult::Unknown;
    // Invalid means the variable exists but assign refused the value, leaving the variable
    // unchanged.
    return assign(it->second) ? SetResult::Done : SetResult::Invalid;
}

void reportSet(SetResult result, const char *function, const char *name, const char *value)
{
    if (result == SetResult::Unknown)
        Log::warning("Console::%s(): unknown variable \"%s\"\n", function, name ? name : "");
    else if (result == SetResult::Invalid)
        Log::error("Console::%s(): \"%s\" is not a valid value of \"%s\"\n", function, value ? value : "", name);
}

// The fallback has the reader's return type, so an unknown or null name yields whatever the getter
// passes: 0, 0.0f or nullptr.
template <typename Read>
auto readVariable(const char *name, Read read, decltype(read(std::declval<const Variable &>())) fallback)
{
    ConsoleState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto it = name ? s.variables.find(name) : s.variables.end();
    return it == s.variables.end() ? fallback : read(it->second);
}

bool addVariable(const char *name, const char *description, Variable variable)
{
    const char *problem = nullptr;
    if (!isValidName(name)) {
        problem = "is not a valid name";
    } else {
        ConsoleState &s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.commands.count(name) || s.variables.count(name)) {
            problem = "is already defined";
        } else {
            variable.description = description ? description : "";
            s.variables.emplace(name, std::move(variable));
        }
    }
    // Logged only after the lock is released, since the log calls back into the console.
    if (problem)
        Log::error("Console::addVariable(): \"%s\" %s\n", name ? name : "", problem);
    return !problem;
}

// Words separated by blanks; a double-quoted run, blanks included, is part of one word, and
// "" is an empty word. An unterminated quote runs to the end of the line.
std::vector<std::string> splitWords(const std::string &line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        // A quote toggles quoting and starts a word even if nothing follows, which is how ""
        // becomes an empty word. Quotes can sit mid-word, so ab"c d"e is the single word "abc de".
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

// Rejoins with single spaces, so runs of blanks collapse and quotes are gone. For example, words
// set, My, Game joined from 1 give "My Game".
std::string joinWords(const std::vector<std::string> &words, size_t first)
{
    std::string text;
    for (size_t i = first; i < words.size(); ++i) {
        if (i > first)
            text += ' ';
        text += words[i];
    }
    return text;
}

void execute(const std::string &line)
{
    std::vector<std::string> words = splitWords(line);
    if (words.empty())
        return;
    // Points into words, which lives until the end of this function and so outlasts every use
    // below.
    const char *name = words[0].c_str();
    ConsoleState &s = state();
    Console::CommandCallback *callback = nullptr;
    bool isVariable = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        const auto command = s.commands.find(words[0]);
        if (command != s.commands.end())
            callback = command->second.callback.get();
        else
            isVariable = s.variables.count(words[0]) != 0;
    }
    if (callback) {
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        // argc counts the command name itself as argv[0], and argv ends with a null pointer.
        callback->run(int(words.size()), argv.data());
    } else if (isVariable && words.size() == 1) {
        const char *value = Console::getString(name);
        Log::message("%s = %s\n", name, value ? value : "");
    } else if (isVariable) {
        // A string takes the rest of the line, so "title My Game" needs no quotes.
        Console::setString(name, joinWords(words, 1).c_str());
    } else {
        Log::error("Unknown command \"%s\"\n", name);
    }
}

} // namespace

bool Console::addCommand(const char *name, const char *description, CommandCallback *callback)
{
    // Taken over at once, so the callback is also deleted when the name is refused.
    std::unique_ptr<CommandCallback> owned(callback);
    const char *problem = nullptr;
    if (!isValidName(name)) {
        problem = "is not a valid name";
    } else if (!callback) {
        problem = "has no callback";
    } else {
        ConsoleState &s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.commands.count(name) || s.variables.count(name))
            problem = "is already defined";
        else
            s.commands.emplace(name, Command{description ? description : "", std::move(owned)});
    }
    // The callback of a refused command goes here, outside the lock, in case it logs.
    owned.reset();
    if (problem)
        Log::error("Console::addCommand(): \"%s\" %s\n", name ? name : "", problem);
    return !problem;
}

bool Console::removeCommand(const char *name)
{
    // The removed callback is destroyed when this goes out of scope, after the lock is released,
    // since its destructor may log.
    std::unique_ptr<CommandCallback> removed;
    {
        ConsoleState &s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        const auto it = name ? s.commands.find(name) : s.commands.end();
        if (it == s.commands.end())
            return false;
        removed = std::move(it->second.callback);
        s.commands.erase(it);
    }
    return true;
}

bool Console::isCommand(const char *name)
{
    ConsoleState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return name && s.commands.count(name) != 0;
}

bool Console::addVariable(const char *name, const char *description, int value)
{
    Variable variable(Kind::Int);
    assignNumber(variable, double(value), true);
    return Korvane::addVariable(name, description, std::move(variable));
}

bool Console::addVariable(const char *name, const char *description, float value)
{
    Variable variable(Kind::Float);
    assignNumber(variable, double(value), false);
    return Korvane::addVariable(name, description, std::move(variable));
}

bool Console::addVariable(const char *name, const char *description, const char *value)
{
    Variable variable(Kind::String);
    // A null value gives an empty string with number 0.
    assignText(variable, value);
    return Korvane::addVariable(name, description, std::move(variable));
}

bool Console::removeVariable(const char *name)
{
    ConsoleState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return name && s.variables.erase(name) != 0;
}

bool Console::isVariable(const char *name)
{
    ConsoleState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return name && s.variables.count(name) != 0;
}

const char *Console::getDescription(const char *name)
{
    ConsoleState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!name)
        return nullptr;
    const auto command = s.commands.find(name);
    if (command != s.commands.end())
        return command->second.description.c_str();
    const auto variable = s.variables.find(name);
    return variable != s.variables.end() ? variable->second.description.c_str() : nullptr;
}

int Console::getInt(const char *name)
{
    // A string's leading number is clamped and truncated the same way, so "3.7x" reads as 3.
    return readVariable(name, [](const Variable &v) { return int(clampToInt(v.number)); }, 0);
}

void Console::setInt(const char *name, int value)
{
    const SetResult result = changeVariable(name, [value](Variable &v) {
        assignNumber(v, double(value), true);
        return true;
    });
    reportSet(result, "setInt", name, nullptr);
}

float Console::getFloat(const char *name)
{
    return readVariable(name, [](const Variable &v) { return float(v.number); }, 0.0f);
}

void Console::setFloat(const char *name, float value)
{
    const SetResult result = changeVariable(name, [value](Variable &v) {
        assignNumber(v, double(value), false);
        return true;
    });
    reportSet(result, "setFloat", name, nullptr);
}

const char *Console::getString(const char *name)
{
    // Numbers return their formatted text, such as "5" for an int holding 5.
    return readVariable(name, [](const Variable &v) { return v.text.c_str(); }, nullptr);
}

void Console::setString(const char *name, const char *value)
{
    // A refused text is logged together with the rejected value.
    const SetResult result = changeVariable(name, [value](Variable &v) { return assignText(v, value); });
    reportSet(result, "setString", name, value);
}

void Console::run(const char *line)
{
    if (!line)
        return;
    ConsoleState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Nothing executes here; the line waits for the next flush.
    s.queue.emplace_back(line);
}

void Console::flush()
{
    ConsoleState &s = state();
    // Lines that the commands queue in turn wait for the next flush, so a command that queues
    // itself cannot keep this one going forever.
    std::deque<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        lines.swap(s.queue);
    }
    for (const std::string &line : lines)
        execute(line);

    // One line at a time from the front keeps the order when a subscriber flushes again; lines
    // that subscribers log meanwhile wait for the next flush.
    size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        count = s.output.size();
    }
    for (; count > 0; --count) {
        Output output;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.output.empty())
                break;
            output = std::move(s.output.front());
            s.output.pop_front();
        }
        // Runs without the lock, so subscribers may log or use the console.
        s.eventOutput.run(output.text.c_str(), output.level);
    }
}

Event<const char *, Console::LEVEL> &Console::getEventOutput()
{
    return state().eventOutput;
}

const char *Console::getLastError()
{
    ConsoleState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lastError.c_str();
}

void Console::init()
{
    // Creating the state installs the log listener as a side effect.
    state();
}

void Console::clear()
{
    ConsoleState &s = state();
    // The callbacks are deleted outside the lock: their destructors may log.
    std::unordered_map<std::string, Command> commands;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        commands.swap(s.commands);
        s.variables.clear();
        s.queue.clear();
        s.output.clear();
        s.lastError.clear();
    }
}

} // namespace Korvane

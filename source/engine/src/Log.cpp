#include <korvane/KorvaneLog.h>

#include <korvane/KorvaneProjectBoundary.h>

#include <QString>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

// Lines logged before the file is opened are kept, up to this size, and written on open.
constexpr size_t MaxPendingBytes = 1 << 20;

struct LogState
{
    std::recursive_mutex mutex;
    std::FILE *file = nullptr;
    std::string pending;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextListenerId = 1;
    bool mirrorToStderr = false;
};

LogState &state()
{
    static LogState *instance = [] {
        auto *s = new LogState; // never destroyed: logging stays valid during static destruction
        const char *mirror = std::getenv("KORVANE_LOG_STDERR");
        s->mirrorToStderr = mirror && std::strcmp(mirror, "1") == 0;
        return s;
    }();
    return *instance;
}

const char *prefixOf(Log::Level level)
{
    switch (level) {
    case Log::Warning: return "WARNING: ";
    case Log::Error: return "ERROR: ";
    case Log::Fatal: return "FATAL: ";
    case Log::Message: break;
    }
    return "";
}

void writeFormatted(Log::Level level, const char *format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0)
        return;
    std::string text(size_t(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    Log::write(level, text.c_str());
}

} // namespace

#define KORVANE_LOG_FORWARD(level)              \
    va_list arguments;                          \
    va_start(arguments, format);                \
    writeFormatted(level, format, arguments);   \
    va_end(arguments)

void Log::message(const char *format, ...) { KORVANE_LOG_FORWARD(Message); }
void Log::warning(const char *format, ...) { KORVANE_LOG_FORWARD(Warning); }
void Log::error(const char *format, ...) { KORVANE_LOG_FORWARD(Error); }
void Log::fatal(const char *format, ...) { KORVANE_LOG_FORWARD(Fatal); }

#undef KORVANE_LOG_FORWARD

void Log::write(Level level, const char *text)
{
    if (!text)
        return;
    LogState &s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const std::string line = std::string(prefixOf(level)) + text;
    if (s.file) {
        std::fputs(line.c_str(), s.file);
        std::fflush(s.file);
    } else if (s.pending.size() + line.size() <= MaxPendingBytes) {
        s.pending += line;
    }
    if (s.mirrorToStderr)
        std::fputs(line.c_str(), stderr);
    // A listener may remove itself, so walk a copy.
    const auto listeners = s.listeners;
    for (const auto &entry : listeners)
        entry.second(level, text);
}

bool Log::open(const char *path)
{
    LogState &s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    close();
    // A log shared with another copy of the project (a hard link) is not truncated for both.
    if (!ownFileData(QString::fromUtf8(path), false, "Log:"))
        return false;
    s.file = std::fopen(path, "wb");
    if (!s.file)
        return false;
    std::fputs(s.pending.c_str(), s.file);
    std::fflush(s.file);
    s.pending.clear();
    return true;
}

void Log::close()
{
    LogState &s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

bool Log::isOpened()
{
    LogState &s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.file != nullptr;
}

int Log::addListener(Listener listener)
{
    LogState &s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const int id = s.nextListenerId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::removeListener(int id)
{
    LogState &s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    for (auto it = s.listeners.begin(); it != s.listeners.end(); ++it) {
        if (it->first == id) {
            s.listeners.erase(it);
            return;
        }
    }
}

} // namespace Korvane

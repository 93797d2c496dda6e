#include <korvane/KorvaneLog.h>

#include <korvane/KorvaneMemory.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneString.h>

#include <QString>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace Korvane {

namespace {

// Lines logged before the file is opened are kept, up to this size, and written on open.
constexpr size_t MaxPendingBytes = 1 << 20;
// A line is formatted on the stack in this many bytes; only a longer one needs memory.
constexpr size_t FormatBytes = 1024;
// Room held from the start for the lines that memory has no room for before the file opens:
// the warning of a handler of running out of memory is kept there.
constexpr size_t ReserveBytes = 16 * 1024;

// The lines logged before the file is opened. Adding one never throws: a line that memory has
// no room for goes to the reserve, and later ones follow it there until memory takes them all.
class PendingLines
{
public:
    // False when memory has no room for the line and the reserve none either (or is not to be
    // used). Lines beyond MaxPendingBytes are left out quietly, as ever: a log nobody opens must
    // not grow.
    bool add(const char *prefix, const char *text, bool into_reserve)
    {
        const size_t prefix_size = std::strlen(prefix);
        const size_t text_size = std::strlen(text);
        const size_t size = prefix_size + text_size;
        if (size_t(text_.size()) + reserved_ + size > MaxPendingBytes)
            return true;
        // Lines in the reserve come first, so the order stays as logged.
        if (reserved_ == 0 || takeReserve()) {
            try {
                text_.grow_to(int(size_t(text_.size()) + size));
                text_.append(prefix, int(prefix_size));
                text_.append(text, int(text_size));
                return true;
            } catch (const std::bad_alloc &) {
            }
        }
        if (!into_reserve || reserved_ + size > ReserveBytes)
            return false;
        std::memcpy(reserve_ + reserved_, prefix, prefix_size);
        std::memcpy(reserve_ + reserved_ + prefix_size, text, text_size);
        reserved_ += size;
        return true;
    }

    void writeTo(std::FILE *file) const
    {
        std::fputs(text_.get(), file);
        std::fwrite(reserve_, 1, reserved_, file);
    }

    void clear()
    {
        // Moved out so that its block goes: clearing a string keeps its memory.
        const String written(std::move(text_));
        reserved_ = 0;
    }

private:
    // Moves the reserve's lines behind the others; false while memory has no room for them.
    bool takeReserve()
    {
        try {
            text_.append(reserve_, int(reserved_));
        } catch (const std::bad_alloc &) {
            return false;
        }
        reserved_ = 0;
        return true;
    }

    String text_;
    char reserve_[ReserveBytes];
    size_t reserved_ = 0;
};

struct ListenerEntry
{
    // 0 once removed while lines are handed out: the entry goes when the last hand-out ends.
    int id;
    Log::Listener listener;
};

struct LogState
{
    std::recursive_mutex mutex;
    std::FILE *file = nullptr;
    PendingLines pending;
    // Lines lost since the last report: kept nowhere, or lost by a listener whose store ran out
    // of memory.
    unsigned long long lost = 0;
    // A list: a listener added while a line is handed out moves none that runs, and an empty
    // list takes no memory.
    std::list<ListenerEntry> listeners;
    // How many hand-outs run on the logging thread (a listener may log in turn).
    int handingOut = 0;
    int nextListenerId = 1;
    bool mirrorToStderr = false;
};

LogState &state()
{
    // Made in static storage, as the first line may be the refusal of memory that ran out: none
    // of the state asks the heap for anything until a line or a listener is kept. Never
    // destroyed, so logging stays valid during static destruction.
    alignas(LogState) static unsigned char storage[sizeof(LogState)];
    static LogState *const instance = [] {
        auto *s = new (storage) LogState;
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

// Writes the line to the file, else keeps it for the file (in the reserve too when
// `into_reserve`); false when it could not be kept.
bool store(LogState &s, Log::Level level, const char *text, bool into_reserve = true)
{
    if (!s.file)
        return s.pending.add(prefixOf(level), text, into_reserve);
    std::fputs(prefixOf(level), s.file);
    std::fputs(text, s.file);
    std::fflush(s.file);
    return true;
}

// Mirrors the line and hands it to every listener. One that runs out of memory storing it loses
// it, counted; the line still reaches the others.
void handOut(LogState &s, Log::Level level, const char *text)
{
    if (s.mirrorToStderr) {
        std::fputs(prefixOf(level), stderr);
        std::fputs(text, stderr);
    }
    ++s.handingOut;
    // Listeners added meanwhile get the next line.
    const size_t count = s.listeners.size();
    auto next = s.listeners.begin();
    for (size_t i = 0; i < count; ++i) {
        ListenerEntry &entry = *next++;
        if (!entry.id)
            continue;
        try {
            entry.listener(level, text);
        } catch (const std::bad_alloc &) {
            ++s.lost;
        }
    }
    if (--s.handingOut == 0)
        s.listeners.remove_if([](const ListenerEntry &entry) { return entry.id == 0; });
}

// Tells how many lines were lost, where they would have been, once memory has room again: the
// reserve is for the lines logged meanwhile, and the count waits and grows.
void reportLost(LogState &s)
{
    char line[96];
    std::snprintf(line, sizeof(line), "Log: lines lost here when memory ran out: %llu\n", s.lost);
    if (!store(s, Log::Warning, line, false))
        return;
    s.lost = 0;
    handOut(s, Log::Warning, line);
}

// A line that memory has no room for, cut to the buffer: it ends with "...\n" after a whole
// character, as every line ends with its "\n".
const char *cutShort(char (&line)[FormatBytes])
{
    constexpr char Ending[] = "...\n";
    size_t end = FormatBytes - sizeof(Ending);
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    std::memcpy(line + end, Ending, sizeof(Ending));
    return line;
}

struct MemoryBlock
{
    void operator()(char *block) const { Memory::deallocate(block); }
};

void writeFormatted(Log::Level level, const char *format, va_list arguments)
{
    char line[FormatBytes];
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(line, sizeof(line), format, copy);
    va_end(copy);
    if (length < 0)
        return;
    if (size_t(length) < sizeof(line)) {
        Log::write(level, line);
        return;
    }
    std::unique_ptr<char, MemoryBlock> text;
    try {
        text.reset(static_cast<char *>(Memory::allocate(uint64_t(length) + 1)));
    } catch (const std::bad_alloc &) {
        Log::write(level, cutShort(line));
        return;
    }
    std::vsnprintf(text.get(), size_t(length) + 1, format, arguments);
    Log::write(level, text.get());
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
    if (s.lost > 0)
        reportLost(s);
    if (!store(s, level, text))
        ++s.lost;
    handOut(s, level, text);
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
    s.pending.writeTo(s.file);
    std::fflush(s.file);
    s.pending.clear();
    if (s.lost > 0)
        reportLost(s);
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
    s.listeners.push_back({id, std::move(listener)});
    return id;
}

void Log::removeListener(int id)
{
    LogState &s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const auto found = std::find_if(s.listeners.begin(), s.listeners.end(),
                                    [id](const ListenerEntry &entry) { return entry.id == id; });
    if (found == s.listeners.end())
        return;
    // A listener may remove itself while it runs: it stays until the hand-out ends.
    if (s.handingOut > 0)
        found->id = 0;
    else
        s.listeners.erase(found);
}

} // namespace Korvane

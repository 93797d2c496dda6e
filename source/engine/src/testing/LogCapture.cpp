/*
 * Records every log line written while an instance lives, through a listener added in the
 * constructor and removed in the destructor. The listener and the instance share one list behind a
 * mutex, so lines may arrive from any thread. Each query works on a copy taken under the lock.
 */
#include <korvane/testing/LogCapture.h>

#include <mutex>

namespace Korvane::testing {

struct LogCapture::Shared
{
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture()
    : shared_(std::make_shared<Shared>())
{
    // The listener holds its own reference, so the list stays alive for as long as the log keeps
    // the listener.
    std::shared_ptr<Shared> shared = shared_;
    listenerId_ = Log::addListener([shared](Log::Level level, const char *text) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        // The text is copied into the stored line, so the pointer need not outlive the call.
        shared->lines.push_back({level, text});
    });
}

LogCapture::~LogCapture()
{
    Log::removeListener(listenerId_);
}

std::vector<LogCapture::Line> LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // Returns a copy so callers can walk the lines without holding the lock.
    return shared_->lines;
}

std::vector<std::string> LogCapture::texts(Log::Level level) const
{
    std::vector<std::string> result;
    // Works on a snapshot, so lines logged during the loop are not seen.
    for (const Line &line : lines())
        if (line.level == level)
            result.push_back(line.text);
    return result;
}

bool LogCapture::contains(const std::string &fragment) const
{
    for (const Line &line : lines())
        if (line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->lines.clear();
}

} // namespace Korvane::testing

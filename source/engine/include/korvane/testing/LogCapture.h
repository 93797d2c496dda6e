#pragma once

#include <korvane/KorvaneLog.h>

#include <memory>
#include <string>
#include <vector>

namespace Korvane::testing {

// Records every log line written while it lives, so tests can assert expected errors.
class LogCapture
{
public:
    struct Line
    {
        Log::Level level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    std::vector<Line> lines() const;
    // The texts of all lines of one level, in order.
    std::vector<std::string> texts(Log::Level level) const;
    bool contains(const std::string &fragment) const;
    void clear();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    int listenerId_;
};

} // namespace Korvane::testing

#pragma once

namespace Korvane::testing {

// Makes the engine's threads fail to start as when the system has no room for another, so tests
// reach the paths that refuse or go on without them: the start after `starting` more have
// started throws std::system_error (resource temporarily unavailable), and every one after it,
// for the lifetime of the scope.
class ScopedThreadStartFailure
{
public:
    explicit ScopedThreadStartFailure(int starting);
    ~ScopedThreadStartFailure();
    ScopedThreadStartFailure(const ScopedThreadStartFailure &) = delete;
    ScopedThreadStartFailure &operator=(const ScopedThreadStartFailure &) = delete;
};

} // namespace Korvane::testing

#pragma once

namespace tbb::testing {

// Makes tbb::startThread refuse threads as the system does when it has no room for another, so
// tests reach the paths that go on without them: once `starting` more threads have started,
// every start is refused, for the lifetime of the scope.
class ScopedThreadStartRefusal
{
public:
    explicit ScopedThreadStartRefusal(int starting = 0);
    ~ScopedThreadStartRefusal();
    ScopedThreadStartRefusal(const ScopedThreadStartRefusal &) = delete;
    ScopedThreadStartRefusal &operator=(const ScopedThreadStartRefusal &) = delete;
};

} // namespace tbb::testing

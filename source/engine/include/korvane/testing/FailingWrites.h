#pragma once

#include <cerrno>

namespace Korvane::testing {

// The steps of a file replacement at which a test makes it fail.
enum class WriteStep
{
    // Making the temporary file.
    Open,
    // Half-way through the first write: half of its bytes go, then the write fails.
    Write,
    // The final flush to disk, where a file system that allocates late reports a full disk.
    Sync,
    // Renaming the temporary over the target.
    Rename,
};

// While it lives, every Korvane::FileReplacement fails at `step` with `error` (a full disk by
// default), as the system would answer there.
class ScopedFailingWrites
{
public:
    explicit ScopedFailingWrites(WriteStep step, int error = ENOSPC);
    ~ScopedFailingWrites();
    ScopedFailingWrites(const ScopedFailingWrites &) = delete;
    ScopedFailingWrites &operator=(const ScopedFailingWrites &) = delete;

private:
    int previous_step_;
    int previous_error_;
};

} // namespace Korvane::testing

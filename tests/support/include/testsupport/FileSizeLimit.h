#pragma once

#include <sys/resource.h>

namespace testsupport {

// While it lives, no file of this process grows past `bytes`: a write beyond it fails with EFBIG
// (the signal the kernel would send is ignored), as a write onto a disk that fills up would
// fail, without root or a small file system.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

private:
    rlimit previous_{};
    void (*previous_handler_)(int) = nullptr;
};

} // namespace testsupport

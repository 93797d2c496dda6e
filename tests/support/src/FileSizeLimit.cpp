/*
 * Lowers the soft file-size limit while it lives, with SIGXFSZ ignored so an oversized write fails
 * with an error instead of ending the process; the destructor restores both.
 */
#include <testsupport/FileSizeLimit.h>

#include <csignal>

namespace testsupport {

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes)
{
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_handler_);
}

} // namespace testsupport

/*
 * Splits a parent listener's range into consecutive shares, one per step. A step reports against
 * its own maximum, setValue maps that into the current share, and closeStep (through next) moves
 * the running total on by the share and checks that the step ended exactly on it. stageName gives
 * readable class names for the log line.
 */
#include "ProgressRepeater.h"

#include <launcher_utils/BuildLog.h>

#include <korvane/Assert.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace build {

ProgressRepeater::ProgressRepeater(core::ProgressListener *progress, int full_max_progress, int share)
    : progress_(progress)
    , full_max_progress_(full_max_progress)
    , share_(share)
{
    KORVANE_ASSERT(progress_ && full_max_progress_ > 0);
}

void ProgressRepeater::setShare(int share)
{
    share_ = share;
}

bool ProgressRepeater::next()
{
    // For example, with share 25 and the step's last report setValue(10, 9), cur_ is 0 + 9 * 25 /
    // 10 = 22, while common_ becomes 25, so next returns false; setValue(10, 10) would have given
    // 25 and true.
    common_ += share_;
    return common_ == cur_;
}

int ProgressRepeater::getCommonProgress() const
{
    return common_;
}

bool ProgressRepeater::setValue(int max_value, int value)
{
    // A stage's own mistake: it stops as if cancelled, and the step's check names it.
    SOFT_ASSERT_RETURN(max_value > 0, false);
    // 64 bits leave no overflow for stages with huge ranges; the truncation is the same.
    cur_ = common_ + static_cast<int>(int64_t(value) * share_ / max_value);
    return progress_->setValue(full_max_progress_, cur_);
}

bool ProgressRepeater::isInterrupted() const
{
    return progress_->isInterrupted();
}

void ProgressRepeater::setDescription(const QString &description)
{
    progress_->setDescription(description);
}

std::string stageName(const std::type_info &stage)
{
#if __has_include(<cxxabi.h>)
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it is released with std::free; a non-zero
    // status or null result falls back to the raw implementation name.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(stage.name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled)
        return demangled.get();
#endif
    return stage.name();
}

bool closeStep(ProgressRepeater &progress, const std::type_info &stage)
{
    // Only a mismatch is logged; either way the total has already moved on by the share.
    if (progress.next())
        return true;
    logLine(Korvane::Log::Error, "[Build Tool] Stage", stageName(stage).c_str(),
            "succeeded without reporting exactly its whole progress.");
    return false;
}

} // namespace build

#pragma once

#include <editor_core/jobs/ProgressListener.h>

#include <string>
#include <typeinfo>

namespace build {

// Forwards the progress of one step at a time to a parent listener as that step's share of the
// parent's range, so nested stages fill one bar.
class ProgressRepeater : public core::ProgressListener
{
public:
    // Values go to `progress` out of `full_max_progress`; the first step gets `share`.
    ProgressRepeater(core::ProgressListener *progress, int full_max_progress, int share);

    // The share of the next step.
    void setShare(int share);
    // Closes the current step; false when its last report fell short of (or overshot) its
    // share, that is when the step did not end with value == max_value.
    bool next();
    // The progress of the steps closed so far.
    int getCommonProgress() const;

    // Sends the common progress plus value × share / max_value, truncated.
    bool setValue(int max_value, int value) override;
    bool isInterrupted() const override;
    void setDescription(const QString &description) override;

private:
    core::ProgressListener *progress_;
    int full_max_progress_;
    int share_;
    int common_ = 0;
    int cur_ = 0;
};

// The class name of a stage, for log lines.
std::string stageName(const std::type_info &stage);

// Closes the step that the stage of type `stage` has just run with success; false, after a
// critical log line naming the stage, when the stage did not use exactly its share.
bool closeStep(ProgressRepeater &progress, const std::type_info &stage);

template <typename Stage>
std::string stageName(const Stage &stage)
{
    return stageName(typeid(stage));
}

template <typename Stage>
bool closeStep(ProgressRepeater &progress, const Stage &stage)
{
    return closeStep(progress, typeid(stage));
}

} // namespace build

#pragma once

#include <QString>

namespace core {

// Where long work reports its progress, and learns that it should stop.
class ProgressListener
{
public:
    virtual ~ProgressListener() = default;

    // Reports `value` out of `max_value`; false once the work is to stop (the user cancelled).
    virtual bool setValue(int max_value, int value) = 0;
    virtual bool isInterrupted() const = 0;
    // The line shown with the progress.
    virtual void setDescription(const QString &description) = 0;
};

} // namespace core

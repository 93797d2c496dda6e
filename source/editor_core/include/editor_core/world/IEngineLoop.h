#pragma once

namespace world {

// The editor's frame loop as the world presenter may hold it: stopped around work that must
// not meet an engine frame, then released.
class IEngineLoop
{
public:
    virtual ~IEngineLoop() = default;

    virtual void stopUpdate() = 0;
    // True when no frame runs and none will until the loop is released.
    virtual bool isStopped() const = 0;
    virtual void releaseUpdate() = 0;
};

} // namespace world

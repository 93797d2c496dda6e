#pragma once

#include <editor_core/world/IEngineLoop.h>

namespace KorvaneEditor {

class Presenter;

// The presenter's frame loop as the world presenter holds it.
class EngineLoopImpl : public world::IEngineLoop
{
public:
    explicit EngineLoopImpl(const Presenter *presenter);

    void stopUpdate() override;
    bool isStopped() const override;
    void releaseUpdate() override;

private:
    const Presenter *presenter_;
};

} // namespace KorvaneEditor

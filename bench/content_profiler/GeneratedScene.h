#pragma once

#include <korvane/testing/EngineScope.h>

#include <QTemporaryDir>

#include <memory>

namespace Korvane {
class Engine;
}

// The engine running on one generated world at a time (generateProfilerWorld), the world loaded
// and the editor camera high above it looking down, so that every surface is in view. Asking for
// another size replaces it. GUI thread only.
class GeneratedScene
{
public:
    // Null when the world could not be generated or loaded.
    static GeneratedScene *of(int surfaces);
    // Stops the engine; call it while the application still runs.
    static void release();

    ~GeneratedScene();
    Korvane::Engine *engine() const { return engine_->engine(); }

private:
    explicit GeneratedScene(int surfaces);
    static std::unique_ptr<GeneratedScene> &current();

    int surfaces_;
    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
    bool valid_ = false;
};

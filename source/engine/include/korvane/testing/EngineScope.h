#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Korvane {
class Engine;
}

namespace Korvane::testing {

// Runs the engine on a project folder for as long as it lives: "-data_path <project>/data/"
// followed by `arguments`, so the log goes to <project>/editor_log.txt. engine() is null when
// the start failed (the log says why).
class EngineScope
{
public:
    explicit EngineScope(const QString &project_path,
                         const QStringList &arguments = {QStringLiteral("-video_app"), QStringLiteral("null")});
    ~EngineScope();
    EngineScope(const EngineScope &) = delete;
    EngineScope &operator=(const EngineScope &) = delete;

    Engine *engine() const { return engine_; }
    // Runs `frames` engine frames.
    void iterate(int frames = 1);

private:
    Engine *engine_ = nullptr;
};

// The build configuration Engine::getBuildConfiguration() reports (0 Debug, 1 Development,
// 2 Release); -1 gives back the one the engine was built with.
void setBuildConfiguration(int configuration);

} // namespace Korvane::testing

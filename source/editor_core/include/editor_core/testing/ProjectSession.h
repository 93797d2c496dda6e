#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Korvane {
class Engine;
} // namespace Korvane

namespace as {
class AssetManager;
class ImportSystem;
} // namespace as

namespace core::testing {

// The engine and the asset manager at work on a project folder, as the editor holds them, for
// the tests, benchmarks and fuzz programs that need a project: the engine on the folder, then
// the asset manager with a pipeline of its own (imports run on a queue that works as it is
// given work), its first index waited for. The manager and its pipeline go before the engine.
// GUI thread only, with a Qt application.
class ProjectSession
{
public:
    struct Options
    {
        // Files without a meta are imported by the first index.
        bool auto_import = false;
        // After the data path, as the engine takes them (by default it draws nothing).
        QStringList engine_arguments = {QStringLiteral("-video_app"), QStringLiteral("null")};
        // Runs once the engine is up, before the asset manager starts.
        std::function<void()> before_assets;
        // How long the first index may take; 0 waits as long as it takes.
        int timeout_ms = 0;
    };

    // `project_path` ends in "/"; the manager's settings go to the config file `settings_path`.
    ProjectSession(const QString &project_path, const QString &settings_path);
    ProjectSession(const QString &project_path, const QString &settings_path, const Options &options);
    ~ProjectSession();
    ProjectSession(const ProjectSession &) = delete;
    ProjectSession &operator=(const ProjectSession &) = delete;

    // Null when the engine did not start (its log says why); the asset manager is made only
    // after it did.
    Korvane::Engine *engine() const;
    as::AssetManager *assetManager() const;
    as::ImportSystem *importSystem() const;
    // The first index ended within the time given.
    bool isIndexed() const;

    // Runs `frames` engine frames.
    void iterate(int frames = 1);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace core::testing

#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace as {
class AssetManager;
class ImportSystem;
} // namespace as

namespace Korvane {
class Engine;
} // namespace Korvane

namespace testsupport {

// A sample project to work on: a copy of examples/<name> (else tests/data/projects/<name>) in a
// temporary folder, the engine running on it, and its asset manager initialised once (which
// imports: ".runtimes" appear). Meta-less files stay alone unless `auto_import` is asked for.
// Everything goes with the fixture, the copy included. GUI thread only.
class ProjectFixture
{
public:
    struct Options
    {
        bool auto_import = false;
        QStringList engine_arguments = {QStringLiteral("-video_app"), QStringLiteral("null")};
        // Changes the copy (its project folder is given) before the engine starts on it.
        std::function<void(const QString &project_path)> prepare;
        // Changes the copy once the engine runs on it, before the asset manager starts.
        std::function<void(const QString &project_path)> before_assets;
    };

    explicit ProjectFixture(const QString &name);
    ProjectFixture(const QString &name, const Options &options);
    ~ProjectFixture();
    ProjectFixture(const ProjectFixture &) = delete;
    ProjectFixture &operator=(const ProjectFixture &) = delete;

    // The copy, the engine and the asset manager all came up (each failure fails the test).
    bool isValid() const;

    as::AssetManager *assetManager() const;
    as::ImportSystem *importSystem() const;
    Korvane::Engine *engine() const;
    // The project folder of the copy / its data folder; both end in "/".
    QString projectPath() const;
    QString dataPath() const;
    // Runs `frames` engine frames.
    void iterate(int frames = 1);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

// Copies the folder `from` with everything in it (dot files too) to `to`; false on any failure.
bool copyFolder(const QString &from, const QString &to);

} // namespace testsupport

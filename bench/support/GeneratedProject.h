#pragma once

#include <QTemporaryDir>

#include <memory>

namespace as {
class AssetManager;
class ImportSystem;
} // namespace as

namespace engine {
class EngineFileSystem;
} // namespace engine

namespace Korvane::testing {
class EngineScope;
} // namespace Korvane::testing

class AssetsSection;
class ConfigFile;

namespace bench {

// The mix of a generated project.
struct ProjectShape
{
    // What the cleaner meets beyond the plain game mix: long chains of derived materials,
    // textures that nothing references, an empty folder per set, a runtime per hundred textures
    // that no asset owns, and a source/ folder beside the data folder whose string literals name
    // a tenth of the assets.
    bool cleaner_extras = false;
};

// A generated project with the engine and the asset manager running on it. The mix is that of
// a game: textures with their runtimes (binary, never read), materials that name textures and
// parents, meshes, node files and a world per hundred assets, each naming meshes and materials.
// The engine is one per process, so only one project lives at a time.
class GeneratedProject
{
public:
    GeneratedProject(int count, const ProjectShape &shape);
    ~GeneratedProject();
    GeneratedProject(const GeneratedProject &) = delete;
    GeneratedProject &operator=(const GeneratedProject &) = delete;

    bool isValid() const { return valid_; }
    as::AssetManager &assetManager() const { return *manager_; }
    // The project folder, ending in "/".
    QString projectPath() const;

private:
    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
    std::unique_ptr<engine::EngineFileSystem> file_system_;
    std::unique_ptr<ConfigFile> settings_file_;
    std::unique_ptr<AssetsSection> settings_;
    std::unique_ptr<as::ImportSystem> import_system_;
    std::unique_ptr<as::AssetManager> manager_;
    bool valid_ = false;
};

// The project of `count` assets, made on first use and kept until one of another size or
// shape is asked for; null when it could not be set up.
const GeneratedProject *generatedProject(int count, const ProjectShape &shape = ProjectShape());

} // namespace bench

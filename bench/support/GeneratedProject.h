#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace as {
class AssetManager;
} // namespace as

namespace core::testing {
class ProjectSession;
} // namespace core::testing

namespace bench {

// The mix of a generated project.
struct ProjectShape
{
    // What the cleaner meets beyond the plain game mix: long chains of derived materials,
    // textures that nothing references, an empty folder per set, a runtime per hundred textures
    // that no asset owns, and a source/ folder beside the data folder whose string literals name
    // a tenth of the assets.
    bool cleaner_extras = false;
    // Game code as a build's content analysis scans it: a source/ folder beside the data folder
    // whose C++ files quote the data paths of one asset in twenty, a hundred per file, ten files
    // per subfolder.
    bool quoted_sources = false;
    // Textures of a real game's size: 256 KiB of bytes that do not compress, so 10,000 assets
    // come to about 1 GiB.
    bool large_textures = false;

    bool operator==(const ProjectShape &other) const
    {
        return cleaner_extras == other.cleaner_extras && quoted_sources == other.quoted_sources
               && large_textures == other.large_textures;
    }
};

// Writes `count` assets of a project into its data folder (`data` ends in "/"), in place of the
// game mix; false when a file could not be written.
using ContentWriter = bool (*)(const QByteArray &data, int count);

// A generated project with the engine and the asset manager running on it. The mix is that of
// a game: textures with their runtimes (binary, never read), materials that name textures and
// parents, meshes, node files and a world per hundred assets, each naming meshes and materials;
// or what a content writer puts there. The engine is one per process, so only one project lives
// at a time.
class GeneratedProject
{
public:
    GeneratedProject(int count, const ProjectShape &shape);
    GeneratedProject(int count, ContentWriter write);
    // The engine started with these arguments after the data path (by default it draws nothing).
    GeneratedProject(int count, ContentWriter write, const QStringList &engine_arguments);
    ~GeneratedProject();
    GeneratedProject(const GeneratedProject &) = delete;
    GeneratedProject &operator=(const GeneratedProject &) = delete;

    bool isValid() const { return valid_; }
    as::AssetManager &assetManager() const;
    // The project folder, ending in "/".
    QString projectPath() const;

private:
    QString dataPath() const;
    // Runs the engine and the asset manager on the written project of `count` assets.
    void open(int count);

    QTemporaryDir folder_;
    QStringList engine_arguments_;
    std::unique_ptr<core::testing::ProjectSession> session_;
    bool valid_ = false;
};

// The project of `count` assets, made on first use and kept until one of another size, shape or
// writer is asked for; null when it could not be set up.
const GeneratedProject *generatedProject(int count, const ProjectShape &shape = ProjectShape());
const GeneratedProject *generatedProject(int count, ContentWriter write);

} // namespace bench

#pragma once

#include <editor_core/assets/AssetManager.h>

#include <QString>

#include <memory>

// A generated project for benchmarks, with the engine and the asset manager running on it. The
// mix is that of a game: textures with their runtimes (binary, never read), materials that name
// textures and parents, meshes, node files and a world per hundred assets, each naming meshes
// and materials; beside the data folder a "source" folder whose C++ files quote the virtual
// paths of one asset in twenty. The engine is one per process, so only one project lives at a
// time.

namespace benchproject {

class Project;

// The project of `count` assets, made when another size was asked last; null when it could not
// be set up.
const Project *projectOf(int count);

class Project
{
public:
    explicit Project(int count);
    ~Project();
    Project(const Project &) = delete;
    Project &operator=(const Project &) = delete;

    bool isValid() const { return valid_; }
    const as::AssetManager &assetManager() const { return *manager_; }

private:
    struct Private;
    std::unique_ptr<Private> d_;
    std::unique_ptr<as::AssetManager> manager_;
    bool valid_ = false;
};

} // namespace benchproject

#pragma once

#include <QString>

namespace build {

// Decides whether an asset of the project goes into a build for its own sake.
class AssetPathExaminer
{
public:
    struct Flags
    {
        // The file itself goes into the build.
        bool source = false;
        // The file's primary runtime file goes into the build.
        bool runtime = false;
    };

    virtual ~AssetPathExaminer() = default;
    // `virtual_file_path` is relative to the data folder; an empty path gives neither flag.
    virtual Flags examine(const QString &virtual_file_path) const = 0;
};

} // namespace build

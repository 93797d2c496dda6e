#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>

namespace pkg::preset {

// The only preset format version that is written, and the only one that is read.
int32_t latestVersion();

// A saved package-export selection: its assets, files and directories with their check
// states, the expanded directories of the export tree and whether dependencies go along.
// Paths are full paths in memory; the file keeps them relative to the project folder.
struct Data
{
    struct AssetInfo
    {
        Korvane::KGUID guid;
        Korvane::String path;
        // Checked, that is, part of the export.
        bool used = true;
        // In the selection only as a dependency of another selected asset.
        bool is_dependency = false;
    };

    struct FileInfo
    {
        Korvane::String path;
        bool used = true;
    };

    struct DirInfo
    {
        Korvane::String path;
        bool used = true;
        // The directory's node is expanded in the export tree.
        bool expanded = true;
    };

    // 0 until set: the writer accepts only latestVersion(), which a read sets.
    int32_t version = 0;
    bool include_dependencies = true;
    Korvane::Vector<AssetInfo> assets;
    Korvane::Vector<FileInfo> files;
    Korvane::Vector<DirInfo> dirs;
};

inline bool operator==(const Data::AssetInfo &a, const Data::AssetInfo &b)
{
    return a.guid == b.guid && a.path == b.path && a.used == b.used && a.is_dependency == b.is_dependency;
}

inline bool operator==(const Data::FileInfo &a, const Data::FileInfo &b)
{
    return a.path == b.path && a.used == b.used;
}

inline bool operator==(const Data::DirInfo &a, const Data::DirInfo &b)
{
    return a.path == b.path && a.used == b.used && a.expanded == b.expanded;
}

inline bool operator==(const Data &a, const Data &b)
{
    return a.version == b.version && a.include_dependencies == b.include_dependencies && a.assets == b.assets
           && a.files == b.files && a.dirs == b.dirs;
}

} // namespace pkg::preset

#pragma once

#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <functional>
#include <memory>

namespace as {
class AssetManager;
} // namespace as

namespace deps {

// Walks the project's files and makes a FileDependencies record for each: every asset's file
// followed by its runtimes in meta order, and every plain file; mounts in order, then the
// bytes of the virtual paths. What a file uses is read from the GUID texts inside it (text
// files only; see GuidTokens.h): a GUID of a walked file or runtime is used, an asset's GUID
// stands for its file, the file's own GUIDs are ignored and any other GUID is lost.
//
// The walker lists the project's files from the asset manager when it is made (GUI thread);
// walks put them in order and read them later, on any thread. Copies share that picture.
class DependenciesWalker
{
public:
    // What a walk records of world and node files.
    enum class Mode : int
    {
        // Also one NodeDependencies per <node> element (property NodesProperty).
        Nodes = 0,
        // The files' own sets only, which is all a build needs.
        Files = 1,
    };

    // Told (max, value) after each file; returning false stops the walk.
    using Progress = std::function<bool(int max, int value)>;

    // Files above this size are recorded without being read.
    static constexpr int64_t MaxScannedFileSize = int64_t(64) << 20;

    // `user_text_extensions`: extensions (any case, with or without the dot) of further text
    // files to scan, from the project's settings.
    DependenciesWalker(const as::AssetManager &asset_manager, const Korvane::Vector<Korvane::String> &user_text_extensions,
                       Mode mode);

    Mode getMode() const { return mode_; }
    // The number of records a walk of all assets makes.
    int getNumFiles() const;

    // One record per file, in walk order; empty when `progress` stopped the walk.
    Korvane::Vector<FileDependencies> runAllAssets(const Progress &progress = Progress()) const;
    // The same for the files of the named assets only: asset GUIDs and runtime GUIDs (the
    // asset's whole group is walked) or plain files' GUIDs, in walk order. GUIDs are still
    // resolved against the whole project, so a parent may name a file outside the walk.
    Korvane::Vector<FileDependencies> runAssets(const Korvane::Vector<Korvane::KGUID> &asset_or_rt_guids,
                                                const Progress &progress = Progress()) const;

private:
    struct Project;
    class Walk;

    std::shared_ptr<const Project> project_;
    Mode mode_;
};

} // namespace deps

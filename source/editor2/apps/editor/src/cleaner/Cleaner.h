#pragma once

#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <functional>

namespace as {
class AssetManager;
} // namespace as

// Decides which assets nothing uses, from the records of one dependency walk of the project.
// An asset is used when a file of another asset references it, when its ignore path matches
// a pattern of the ignore list, when a quoted string in the project's source folder names its
// path (or a tail after a "/"), or when a used record reaches it along the graph of references,
// lost references, runtimes and parents. A reference from an unused asset still counts.
//
// The constructor runs the whole analysis on the calling thread; the records must stay alive
// and unchanged while the object lives.
class Cleaner
{
public:
    // File paths come from the engine's file system, once per record, so the asset manager is
    // not asked; the argument stays for the callers that build the analysis from it.
    Cleaner(as::AssetManager *asset_manager, const Korvane::Vector<deps::FileDependencies> &files);

    // The assets none of whose records that pass the filter is used, in no meaningful order.
    // An empty filter passes every record.
    Korvane::Vector<Korvane::KGUID> unused_assets(const std::function<bool(const Korvane::KGUID &)> &filter) const;

private:
    void build_graph();
    void ignore_list();
    void source_files();
    void propagate_used();

    // An asset's own file: neither a runtime nor a plain file. Only these are matched against
    // the ignore patterns and the source names.
    bool isAssetFile(int record) const;

    const Korvane::Vector<deps::FileDependencies> *files_;
    // Record i's outgoing edges: the records that are used whenever record i is.
    Korvane::Vector<Korvane::Vector<int>> edges_;
    Korvane::Vector<char> used_;
    // The virtual paths of the asset files (empty for other records), from the ignore step to
    // the source step.
    Korvane::Vector<Korvane::String> file_paths_;
};

#pragma once

#include <editor_core/assets/Collection.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/jobs/ProgressiveJob.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneVector.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace as {
class AssetManager;
} // namespace as

namespace as_deps {

// Makes every reference to some assets or runtimes name a replacement asset instead: it
// rewrites the GUID texts of the project's text files (assets' own files and plain files; the
// runtimes follow from their sources), and works out the GUID import parameters and runtime
// custom parameters that the caller stores, and reimports with, on the GUI thread. An asset's
// GUID is replaced by the replacement's, its source by the replacement's source, its primary
// runtime by what a world loads of the replacement, another runtime by the replacement's
// runtime of the same type and name, else by what a world loads.
class AssetReplaceWorker : public tbb::ProgressiveWorker
{
public:
    // What changed of one asset.
    struct ReplaceInfo
    {
        Korvane::KGUID asset_guid;
        // Import parameters with their new values: reimport the asset with them when not empty.
        as::Collection params;
        // The whole custom parameters of each runtime whose GUID parameters changed.
        Korvane::HashMap<Korvane::KGUID, as::Collection> runtime_params;
    };

    // Works out the replacements (GUI thread). Null when the replacement is no asset (nor a
    // runtime of one) or when nothing is left to replace.
    static std::unique_ptr<AssetReplaceWorker> create(const as::AssetManager &asset_manager,
                                                      std::unique_ptr<deps::DependenciesWalker> walker,
                                                      const Korvane::Vector<Korvane::KGUID> &asset_and_rt_guids_to_replace,
                                                      const Korvane::KGUID &replacement);

    // Walks the project, makes the new text of every file that uses a replaced GUID, then writes
    // them all, several at a time, each in one step. A file that can't be read or written is
    // logged and left. A stop before the writing begins changes no file and fails the work, and so
    // does a new text that memory has no room for (logged); once the writing has begun it goes to
    // its end.
    bool runWork(core::ProgressListener *listener) override;
    // What changed, the parameter changes first; moved out.
    Korvane::Vector<ReplaceInfo> takeResult();

    // Replaced GUID to the GUID that takes its place.
    const Korvane::HashMap<Korvane::KGUID, Korvane::KGUID> &getReplacements() const { return replacements_; }

private:
    AssetReplaceWorker(std::unique_ptr<deps::DependenciesWalker> walker, Korvane::HashMap<Korvane::KGUID, Korvane::KGUID> replacements,
                       Korvane::Vector<ReplaceInfo> parameter_changes);

    // A file's new text, to be written over it.
    struct Rewrite
    {
        QString path;
        QByteArray text;
    };
    // The file's text with the replaced GUIDs changed; nothing when it uses none, or can't be
    // read or written.
    std::optional<Rewrite> rewriteOf(const Korvane::KGUID &file) const;
    // False when the file could not be written.
    static bool write(const Rewrite &rewrite);

    std::unique_ptr<deps::DependenciesWalker> walker_;
    Korvane::HashMap<Korvane::KGUID, Korvane::KGUID> replacements_;
    Korvane::Vector<ReplaceInfo> result_;
};

} // namespace as_deps

#pragma once

#include <packages/addon/Meta.h>

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

namespace as {
class AssetManager;
}

namespace pkg::addon {

class ProjectPaths;

// What a deletion of an add-on achieved.
enum RemoveResult : int {
    // The meta file could not be deleted (or there was no such add-on).
    Failed = 0,
    // The meta file went, but an asset or file was kept or could not be deleted, or a plug-in
    // could not be unloaded.
    Partly = 1,
    Completely = 2,
};

// The file side of the add-ons installed into a project: reads their meta files from the
// project's ".zpackages_meta" folder, marks which of their assets and files are still there,
// deletes an add-on with its assets, files and plug-ins, or forgets it by deleting only its meta
// file. Every operation reads the metas from disk again; failures are logged and reported by the
// result. GUI thread only.
class Manager
{
public:
    // `path` is the project folder (UTF-8; null gives an empty path); the asset manager is not
    // owned.
    Manager(const char *path, as::AssetManager *asset_manager);

    // Every meta of the project that loads, in the order of the folder listing, with presence
    // marks; empty without a meta folder.
    Korvane::Vector<Meta> loadMetas() const;
    // Loads one meta file into a fresh record, names the record after the file and marks the
    // presence of its entries.
    bool loadMeta(const char *path, Meta &meta) const;

    // An add-on is addressed by the name of its meta file (Meta::file_name), which is its store
    // id unless the file was renamed: so every add-on that loadMetas() lists can be removed.

    // Whether a present asset of the add-on lies where it cannot be written (a read-only mount).
    bool hasReadOnlyAssets(const char *meta_name) const;
    // Deletes the add-on: its assets, then its files (plug-ins unloaded first), keeping what
    // another add-on lists, then the folders that became empty, then its meta file. A RemoveResult.
    int removeAddon(const char *meta_name);
    // Deletes only the add-on's meta file.
    bool unlinkAddon(const char *meta_name);
    // Unloads the engine or editor plug-in whose library is the file `path`; false, without a log
    // line, for a path that names no plug-in library.
    bool unloadPlugin(const char *path);

private:
    Korvane::StringStack<256> metaFolder() const;
    Korvane::StringStack<256> metaFile(const char *meta_name) const;
    void markAsset(Meta::EntryInfo &entry) const;
    void markFile(Meta::EntryInfo &entry, const ProjectPaths &paths, const char *meta_path) const;
    bool unloadEnginePlugin(const char *path);
    bool unloadEditorPlugin(const char *path);

    Korvane::String path_;
    as::AssetManager *asset_manager_;
};

// File name endings of plug-in libraries: "_editorplugin" / "_plugin" followed by the build
// flavour (core::buildFlavour()). Built once, kept until exit.
const Korvane::String &getEditorPluginSuffix();
const Korvane::String &getEnginePluginSuffix();
// The path ends with the suffix, byte for byte.
bool isEditorPluginFile(const char *path);
bool isEnginePluginFile(const char *path);

} // namespace pkg::addon

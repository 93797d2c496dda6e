#pragma once

#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QString>

namespace Korvane {
class FileSystemMount;
} // namespace Korvane

namespace cleaner {

// One reference to a runtime GUID: the walked file that holds it and, for a world or node
// file, the node (id 0 and no name for the file as a whole).
struct RuntimeUser
{
    RuntimeUser(const deps::FileDependencies &file, int node_id, Korvane::String node_name);

    Korvane::KGUID asset;
    int node_id = 0;
    Korvane::String node_name;
};

// A lost runtime that something still references, with those references in the order met.
struct LostRuntime
{
    Korvane::String path;
    Korvane::Vector<RuntimeUser> users;
};

// The runtime files in the ".runtimes" folders of the writable mounts that no asset owns any
// more ("lost"), split into those that a walked file or world node still references and those
// that nothing references. The scan deletes meta files whose runtime is gone; runtime files are
// deleted only by removeUnreferenced and removeRuntime. GUI thread.
class Runtimes
{
public:
    // Scans every writable mount once, against the records of one walk of all assets.
    explicit Runtimes(const Korvane::Vector<deps::FileDependencies> &files);

    // The referenced lost runtimes, each with its users.
    Korvane::Vector<LostRuntime> lostRuntimes() const;
    // Deletes every unreferenced lost runtime with its meta file, logging each failure and then
    // how many there were.
    void removeUnreferenced();

    const Korvane::Vector<Korvane::String> &referenced() const { return referenced_; }
    const Korvane::Vector<Korvane::String> &unreferenced() const { return unreferenced_; }

private:
    void scanMount(const Korvane::Ptr<Korvane::FileSystemMount> &mount);
    void scanFolder(const QString &path);
    void addRuntimeFile(const QString &path, bool has_meta);

    Korvane::HashMap<Korvane::KGUID, Korvane::Vector<RuntimeUser>> users_;
    Korvane::Vector<Korvane::String> referenced_;
    Korvane::Vector<Korvane::String> unreferenced_;
};

// Deletes one runtime file, then its meta file; each failure is logged.
void removeRuntime(const Korvane::String &path);
// Removes the runtime subfolders of the writable mounts that hold nothing.
void removeEmptyRuntimeDirs();

} // namespace cleaner

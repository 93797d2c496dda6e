#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QMetaType>
#include <QVariant>

#include <cstdint>

namespace deps {

// What one <node> element of a world or node file references through its own attributes and
// its children other than nodes.
struct NodeDependencies
{
    Korvane::String name;
    int id = 0;
    Korvane::Hash<Korvane::KGUID> used, lost;
};

// The nodes of a world or node file in document order.
using NodeDependenciesHierarchy = Korvane::Vector<NodeDependencies>;

// The dependency record of one walked file: an asset's file, one of its runtimes or a plain
// file, with the GUIDs it references (resolved or lost), its parent and its descendants.
// Every consumer of the project's dependencies reads these records.
class FileDependencies
{
public:
    enum Kind : uint8_t
    {
        File = 0,
        PrimaryRuntime = 1,
        OtherRuntime = 2,
    };

    // The properties_ key of a world or node file's NodeDependenciesHierarchy.
    static constexpr int NodesProperty = 1000;

    // Both GUIDs of the file must be valid; `asset_id` is empty for a plain file.
    FileDependencies(const Korvane::KGUID &asset_id, const Korvane::KGUID &runtime_id, const Korvane::KGUID &file_id,
                     uint8_t kind);
    FileDependencies(const FileDependencies &other);
    FileDependencies(FileDependencies &&other) noexcept;
    FileDependencies &operator=(const FileDependencies &other);
    FileDependencies &operator=(FileDependencies &&other) noexcept;
    ~FileDependencies() = default;

    // The asset owning the file; empty for a plain file.
    const Korvane::KGUID &getAssetId() const { return asset_id_; }
    const Korvane::KGUID &getRuntimeId() const { return runtime_id_; }
    const Korvane::KGUID &getFileId() const { return file_id_; }
    // Referenced GUIDs that name a walked file or runtime (an asset's GUID stands for its file).
    const Korvane::Hash<Korvane::KGUID> &getUsed() const { return used_; }
    // Referenced GUIDs that name nothing of the project.
    const Korvane::Hash<Korvane::KGUID> &getLost() const { return lost_; }
    // The file this one derives from; empty for none.
    const Korvane::KGUID &getParent() const { return parent_; }
    // Files that reference this one; filled only by searches for who uses an asset.
    const Korvane::Hash<Korvane::KGUID> &getUsers() const { return users_; }
    // The runtimes made from this file.
    const Korvane::Hash<Korvane::KGUID> &getDescendants() const { return descendants_; }
    const Korvane::HashMap<int, QVariant> &getProperties() const { return properties_; }
    uint8_t getKind() const { return kind_; }
    bool isRuntime() const { return kind_ != File; }

    // The nodes of a world or node file; empty for other files.
    NodeDependenciesHierarchy getNodes() const;

    void addUsed(const Korvane::KGUID &guid) { used_.insert(guid); }
    void addLost(const Korvane::KGUID &guid) { lost_.insert(guid); }
    void setParent(const Korvane::KGUID &guid) { parent_ = guid; }
    void addUser(const Korvane::KGUID &guid) { users_.insert(guid); }
    void addDescendant(const Korvane::KGUID &guid) { descendants_.insert(guid); }
    void setProperty(int key, const QVariant &value) { properties_[key] = value; }

private:
    Korvane::KGUID asset_id_;
    Korvane::KGUID runtime_id_, file_id_;
    Korvane::Hash<Korvane::KGUID> used_, lost_;
    Korvane::KGUID parent_;
    Korvane::Hash<Korvane::KGUID> users_, descendants_;
    Korvane::HashMap<int, QVariant> properties_;
    uint8_t kind_;
};

} // namespace deps

Q_DECLARE_METATYPE(deps::NodeDependenciesHierarchy)

/*
 * Holds the dependency record of one file: its asset, runtime and file GUIDs, a kind byte, a
 * parent, the used, lost, user and descendant references, and a property map. Every constructor
 * and assignment checks by assertion that the runtime and file GUIDs are valid.
 */
#include <editor_core/deps/FileDependencies.h>

#include <korvane/Assert.h>

namespace deps {

FileDependencies::FileDependencies(const Korvane::KGUID &asset_id, const Korvane::KGUID &runtime_id,
                                   const Korvane::KGUID &file_id, uint8_t kind)
    : asset_id_(asset_id)
    , runtime_id_(runtime_id)
    , file_id_(file_id)
    , kind_(kind)
{
    KORVANE_ASSERT(runtime_id_.isValid() && file_id_.isValid());
}

FileDependencies::FileDependencies(const FileDependencies &other)
    : asset_id_(other.asset_id_)
    , runtime_id_(other.runtime_id_)
    , file_id_(other.file_id_)
    , used_(other.used_)
    , lost_(other.lost_)
    , parent_(other.parent_)
    , users_(other.users_)
    , descendants_(other.descendants_)
    , properties_(other.properties_)
    , kind_(other.kind_)
{
    KORVANE_ASSERT(runtime_id_.isValid() && file_id_.isValid());
}

// The GUIDs, parent_ and kind_ are copied and only the containers are moved. This leaves other's
// GUIDs intact, so other still passes its own assertion afterwards.
FileDependencies::FileDependencies(FileDependencies &&other) noexcept
    : asset_id_(other.asset_id_)
    , runtime_id_(other.runtime_id_)
    , file_id_(other.file_id_)
    , used_(std::move(other.used_))
    , lost_(std::move(other.lost_))
    , parent_(other.parent_)
    , users_(std::move(other.users_))
    , descendants_(std::move(other.descendants_))
    , properties_(std::move(other.properties_))
    , kind_(other.kind_)
{
    KORVANE_ASSERT(runtime_id_.isValid() && file_id_.isValid());
}

FileDependencies &FileDependencies::operator=(const FileDependencies &other)
{
    // Copy-then-move builds the full copy first, so its assertion runs before any member of *this
    // changes, and self-assignment is harmless.
    FileDependencies copy(other);
    return *this = std::move(copy);
}

FileDependencies &FileDependencies::operator=(FileDependencies &&other) noexcept
{
    asset_id_ = other.asset_id_;
    runtime_id_ = other.runtime_id_;
    file_id_ = other.file_id_;
    // Containers are moved here just as in the move constructor, so other keeps its GUIDs but
    // loses its collections.
    used_ = std::move(other.used_);
    lost_ = std::move(other.lost_);
    parent_ = other.parent_;
    users_ = std::move(other.users_);
    descendants_ = std::move(other.descendants_);
    properties_ = std::move(other.properties_);
    kind_ = other.kind_;
    KORVANE_ASSERT(runtime_id_.isValid() && file_id_.isValid());
    return *this;
}

NodeDependenciesHierarchy FileDependencies::getNodes() const
{
    // The node hierarchy is not a member of its own; it is read out of properties_ under the
    // NodesProperty key.
    return properties_.value(NodesProperty).value<NodeDependenciesHierarchy>();
}

} // namespace deps

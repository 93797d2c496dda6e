#pragma once

#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

namespace as_deps {

// Which nodes of a world use some assets or runtimes ("World Nodes Using This One"), from a
// walk of the whole project that recorded its worlds' nodes.
class NodesUsingThisOneData
{
public:
    struct Node
    {
        int id = 0;
        Korvane::String name;
        // The targets the node references, in the order the targets were given.
        Korvane::Vector<Korvane::KGUID> targets;
    };

    // `world`: the asset GUID of the world; empty or unknown gives no nodes.
    NodesUsingThisOneData(const Korvane::KGUID &world, Korvane::Vector<Korvane::KGUID> asset_or_rt_guids,
                          Korvane::Vector<deps::FileDependencies> files);

    const Korvane::KGUID &getWorld() const { return world_; }
    const Korvane::Vector<Korvane::KGUID> &getTargets() const { return targets_; }
    const Korvane::Vector<deps::FileDependencies> &getFiles() const { return files_; }
    // The world's nodes that reference a target, in document order.
    const Korvane::Vector<Node> &getNodes() const { return nodes_; }

private:
    Korvane::KGUID world_;
    Korvane::Vector<Korvane::KGUID> targets_;
    Korvane::Vector<deps::FileDependencies> files_;
    Korvane::Vector<Node> nodes_;
};

} // namespace as_deps

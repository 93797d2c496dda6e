#pragma once

#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneVector.h>

namespace as_deps {

// What some assets or runtimes use ("Assets Used"), from a walk of their own files.
class UsedData
{
public:
    UsedData(Korvane::Vector<Korvane::KGUID> asset_or_rt_guids, Korvane::Vector<deps::FileDependencies> files);

    const Korvane::Vector<Korvane::KGUID> &getTargets() const { return targets_; }
    const Korvane::Vector<deps::FileDependencies> &getFiles() const { return files_; }
    // The file and runtime GUIDs the target's files use, their parents included, sorted; an
    // asset's own files are left out.
    Korvane::Vector<Korvane::KGUID> getUsed(const Korvane::KGUID &target) const { return used_.value(target); }
    // The GUIDs they reference that name nothing, sorted.
    Korvane::Vector<Korvane::KGUID> getLost(const Korvane::KGUID &target) const { return lost_.value(target); }

private:
    Korvane::Vector<Korvane::KGUID> targets_;
    Korvane::Vector<deps::FileDependencies> files_;
    Korvane::HashMap<Korvane::KGUID, Korvane::Vector<Korvane::KGUID>> used_, lost_;
};

} // namespace as_deps

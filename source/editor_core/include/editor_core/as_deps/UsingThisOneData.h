#pragma once

#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneVector.h>

namespace as_deps {

// Which files use some assets or runtimes ("Assets Using This One"), from a walk of the whole
// project. Making it fills every record's users_ with the files that use it.
class UsingThisOneData
{
public:
    UsingThisOneData(Korvane::Vector<Korvane::KGUID> asset_or_rt_guids, Korvane::Vector<deps::FileDependencies> files);

    const Korvane::Vector<Korvane::KGUID> &getTargets() const { return targets_; }
    const Korvane::Vector<deps::FileDependencies> &getFiles() const { return files_; }
    // The records of the files that use the target (through a reference or as their parent),
    // in walk order; files of the target's own asset are left out.
    Korvane::Vector<const deps::FileDependencies *> getUsers(const Korvane::KGUID &target) const;

private:
    Korvane::Vector<Korvane::KGUID> targets_;
    Korvane::Vector<deps::FileDependencies> files_;
    Korvane::HashMap<Korvane::KGUID, Korvane::Vector<int>> users_;
};

} // namespace as_deps

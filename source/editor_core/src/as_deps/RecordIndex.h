#pragma once

#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneVector.h>

namespace as_deps::detail {

// The records of one walk by the GUIDs that name them: a file or runtime GUID names its
// record, an asset GUID every record of the asset (its file and its runtimes).
class RecordIndex
{
public:
    explicit RecordIndex(const Korvane::Vector<deps::FileDependencies> &files);

    // Positions in walk order; empty for a GUID the walk did not meet.
    Korvane::Vector<int> recordsOf(const Korvane::KGUID &asset_or_file) const;
    // The record of a file or runtime GUID; -1 for none.
    int recordOf(const Korvane::KGUID &file) const { return by_file_.value(file, -1); }

private:
    Korvane::HashMap<Korvane::KGUID, int> by_file_;
    Korvane::HashMap<Korvane::KGUID, Korvane::Vector<int>> by_asset_;
};

} // namespace as_deps::detail

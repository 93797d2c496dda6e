/*
 * Builds the engine's library and executable file names for one system and precision, through the
 * shared PathRules helpers.
 */
#include "BinaryTraits.h"

#include <build_tool_core/PathRules.h>

namespace build {

BinaryTraits::BinaryTraits(core_enums::System system, bool release_like, core_enums::Precision precision)
    : system_(system)
    , precision_(precision)
    , release_like_(release_like)
{
}

QString BinaryTraits::libraryName(const QString &name) const
{
    return makeLibraryName(system_, binary(), precision_, name);
}

QString BinaryTraits::executableName(const QString &name) const
{
    return makeExecutableName(system_, binary(), precision_, name);
}

core_enums::Binary BinaryTraits::binary() const
{
    // Release-like binaries use Development naming, so release and development builds look for the
    // same file names.
    return release_like_ ? core_enums::Binary::Development : core_enums::Binary::Debug;
}

} // namespace build

#pragma once

#include <launcher_utils/BuildEnums.h>

#include <QString>

namespace build {

// How one set of engine binaries is named: its system, precision, and release-like naming
// (shared by release and development binaries) or debug naming.
class BinaryTraits
{
public:
    BinaryTraits(core_enums::System system, bool release_like, core_enums::Precision precision);

    core_enums::System system() const { return system_; }
    bool isReleaseLike() const { return release_like_; }

    QString libraryName(const QString &name) const;
    QString executableName(const QString &name) const;

private:
    core_enums::Binary binary() const;

    core_enums::System system_;
    core_enums::Precision precision_;
    bool release_like_;
};

} // namespace build

#pragma once

#include <launcher_utils/BuildEnums.h>

#include <os/PathStyle.h>

#include <QString>

// The build tool's rules for folder paths and for the file names of engine binaries. Every
// folder the build tool compares or joins goes through normalizePath first, so plain string
// operations (prefix tests, concatenation) are enough afterwards; every engine binary is named
// by makeExecutableName or makeLibraryName for the system a build targets.

namespace build {

// The engine library's base name.
inline const QLatin1String EngineLibraryName("Korvane");

// Cleaned (".", ".." and repeated separators folded), "/"-separated and ending in one "/";
// "" stays "" and a relative path stays relative. The file system is not touched.
QString normalizePath(const QString &path, os::PathStyle style = os::hostPathStyle());

// "<sdk>/bin/" and "<sdk>/bin/development/", normalised; "" for an empty SDK path.
QString sdkBinDir(const QString &sdk_path);
QString sdkDevelopmentDir(const QString &sdk_path);

// ".exe" on Windows, "" on Linux.
QString executableExtension(core_enums::System system);
// ".dll" on Windows, ".so" on Linux.
QString libraryExtension(core_enums::System system);
// "" on Windows, "lib" on Linux.
QString libraryPrefix(core_enums::System system);
// "_double" or "".
QString precisionSuffix(core_enums::Precision precision);
// "d" for Debug binaries, else "".
QString debugSuffix(core_enums::Binary binary);

// name + precision + "_x64" + debug suffix + extension, e.g. "Forest_double_x64.exe" or
// "Forest_x64d". An empty name is a caller's mistake: a soft assertion and "".
QString makeExecutableName(core_enums::System system, core_enums::Binary binary, core_enums::Precision precision,
                           const QString &name);
// As makeExecutableName with the library prefix and extension: "libFoo_double_x64.so".
QString makeLibraryName(core_enums::System system, core_enums::Binary binary, core_enums::Precision precision,
                        const QString &name);

// The engine libraries of `edition` for `system` are all in `folder`: the Float development
// library (and the Float debug one when `with_debug`), and for the editions above Vellor the
// Double ones too. The first missing one is logged.
bool checkSdkLibraries(const QString &folder, core_enums::SDKEdition edition, bool with_debug,
                       core_enums::System system);

} // namespace build

/*
 * Builds normalised folder paths and engine binary file names, and checks an SDK folder for its
 * engine libraries. makeBinaryName assembles every name from the per-system prefix and extension
 * and the precision and debug suffixes. checkSdkLibraries builds the expected library names the
 * same way and looks each one up in the folder.
 */
#include "PathRules.h"

#include <launcher_utils/BuildLog.h>

#include <korvane/Assert.h>

#include <QDir>
#include <QVector>

namespace build {

namespace {

using core_enums::Binary;
using core_enums::Precision;
using core_enums::SDKEdition;
using core_enums::System;

// Placed after the precision suffix and before the debug "d", as in "Foo_double_x64d.dll".
const QLatin1String ArchitectureSuffix("_x64");

// E.g. Linux, Debug, Double, "Foo", prefix "lib", ".so" gives "libFoo_double_x64d.so".
QString makeBinaryName(System system, Binary binary, Precision precision, const QString &name, const QString &prefix,
                       const QString &extension)
{
    // An empty name would yield a bare suffix string such as "_x64.exe", so it is refused.
    SOFT_ASSERT_RETURN(!name.isEmpty(), QString());
    return prefix + name + precisionSuffix(precision) + ArchitectureSuffix + debugSuffix(binary) + extension;
}

// Appends `tail` to the normalised `sdk_path`, keeping "" for no SDK.
QString sdkSubdir(const QString &sdk_path, const QString &tail)
{
    return sdk_path.isEmpty() ? QString() : normalizePath(sdk_path) + tail;
}

// One library to look for: which engine binary and which precision.
struct LibraryVariant
{
    Binary binary;
    Precision precision;
};

} // namespace

QString normalizePath(const QString &path, os::PathStyle style)
{
    if (path.isEmpty())
        return path;
    // cleanPath folds ".", ".." and doubled separators after the conversion to "/", e.g.
    // Windows-style "a\b\..\c" becomes "a/c" and then "a/c/". cleanPath drops a trailing "/", so
    // one is added back; a root "/" already ends with one and stays "/".
    QString result = QDir::cleanPath(os::toSlashSeparators(path, style));
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

QString sdkBinDir(const QString &sdk_path)
{
    return sdkSubdir(sdk_path, QStringLiteral("bin/"));
}

QString sdkDevelopmentDir(const QString &sdk_path)
{
    return sdkSubdir(sdk_path, QStringLiteral("bin/development/"));
}

QString executableExtension(System system)
{
    switch (system) {
    case System::Windows:
        return QStringLiteral(".exe");
    case System::Linux:
        return QString();
    }
    // Reached only for a value outside the switch's cases; returns "" after the assertion.
    KORVANE_ASSERT_MSG(false, "Unknown system type");
    return QString();
}

QString libraryExtension(System system)
{
    switch (system) {
    case System::Windows:
        return QStringLiteral(".dll");
    case System::Linux:
        return QStringLiteral(".so");
    }
    KORVANE_ASSERT_MSG(false, "Unknown system type");
    return QString();
}

QString libraryPrefix(System system)
{
    switch (system) {
    case System::Windows:
        return QString();
    case System::Linux:
        return QStringLiteral("lib");
    }
    KORVANE_ASSERT_MSG(false, "Unknown System type");
    return QString();
}

QString precisionSuffix(Precision precision)
{
    switch (precision) {
    case Precision::Double:
        return QStringLiteral("_double");
    case Precision::Float:
        return QString();
    }
    KORVANE_ASSERT_MSG(false, "Unknown precision type");
    return QString();
}

QString debugSuffix(Binary binary)
{
    return binary == Binary::Debug ? QStringLiteral("d") : QString();
}

QString makeExecutableName(System system, Binary binary, Precision precision, const QString &name)
{
    return makeBinaryName(system, binary, precision, name, QString(), executableExtension(system));
}

QString makeLibraryName(System system, Binary binary, Precision precision, const QString &name)
{
    return makeBinaryName(system, binary, precision, name, libraryPrefix(system), libraryExtension(system));
}

bool checkSdkLibraries(const QString &folder, SDKEdition edition, bool with_debug, System system)
{
    // The editions after Vellor ship double-precision engines beside the float ones.
    QVector<LibraryVariant> variants;
    // Double variants are appended first, so for a newer edition a missing double library is
    // reported before a missing float one. E.g. an edition above Vellor with debug checks four
    // names: development then debug, double before float.
    const auto addVariants = [&](Precision precision) {
        variants.append({Binary::Development, precision});
        if (with_debug)
            variants.append({Binary::Debug, precision});
    };
    if (edition > SDKEdition::Vellor)
        addVariants(Precision::Double);
    addVariants(Precision::Float);

    const QDir dir(folder);
    for (const LibraryVariant &variant : variants) {
        const QString name = makeLibraryName(system, variant.binary, variant.precision, EngineLibraryName);
        // QDir::exists looks the relative name up inside folder. The first miss logs two lines and
        // stops the check.
        if (!dir.exists(name)) {
            writeLogLine(Korvane::Log::Message,
                         QStringLiteral("[Build Tool] The SDK path (%1) is invalid,").arg(dir.absolutePath()));
            writeLogLine(Korvane::Log::Message, QStringLiteral("because the lib (%1) doesn't exist.").arg(name));
            return false;
        }
    }
    return true;
}

} // namespace build

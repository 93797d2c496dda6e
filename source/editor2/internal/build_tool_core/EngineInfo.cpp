/*
 * Builds the build tool's snapshot of the running engine. create reads the engine's folders and
 * cache files and makes them absolute; it normalises the folder paths only and maps the engine's
 * configuration number to a binary kind. It passes everything to the constructor, which asserts
 * that the required paths are set. Precision and system come from compile-time constants. The
 * getters, applyTo and log only read the stored values afterwards.
 */
#include "EngineInfo.h"

#include <build_tool_core/PathRules.h>
#include <build_tool_core/UserOptions.h>
#include <launcher_utils/BuildLog.h>
#include <launcher_utils/QtEnumUtility.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>

#include <QCoreApplication>
#include <QDir>

namespace build {

namespace {

using core_enums::Binary;
using core_enums::BuildConfiguration;

// The engine reports its own folders absolute already; its file system only makes paths
// absolute inside its mounts, and the application and cache folders usually lie outside them.
QString absolutePath(const char *path)
{
    // A null pointer becomes an empty text; empty and already absolute paths are returned
    // unchanged.
    const QString text = QString::fromUtf8(path ? path : "");
    if (text.isEmpty() || QDir::isAbsolutePath(text))
        return text;
    return QString::fromUtf8(Korvane::FileSystem::getAbsolutePath(path).get());
}

Binary binaryOf(int build_configuration)
{
    // 0, 1 and 2 map to Debug, Development and Release; the fallback keeps create working for any
    // other value.
    switch (build_configuration) {
    case 0:
        return Binary::Debug;
    case 1:
        return Binary::Development;
    case 2:
        return Binary::Release;
    default:
        writeLogLine(
            Korvane::Log::Warning,
            QCoreApplication::translate("EngineInfo", "[Build Tool] EngineInfo. Cannot detect a build configuration"));
        return Binary::Debug;
    }
}

} // namespace

std::unique_ptr<EngineInfo> EngineInfo::create()
{
    const Korvane::Engine *engine = Korvane::Engine::get();
    KORVANE_ASSERT(engine);

    const char *editor_cache_name = engine->getEditorCache();
    // A name that is not virtual lies under the engine's cache path, so that path is put in front
    // of it before it is made absolute.
    QByteArray editor_cache = editor_cache_name ? QByteArray(editor_cache_name) : QByteArray();
    if (!Korvane::FileSystem::isVirtualFile(editor_cache.constData()))
        editor_cache.prepend(engine->getCachePath());
    const QString editor_cache_path = absolutePath(editor_cache.constData());
    const QString system_cache_path = absolutePath(engine->getSystemCache());
    // Only the folders go through normalizePath; the two cache file paths are only made absolute.
    const QString cache_dir = normalizePath(absolutePath(engine->getCachePath()));
    const QString data_dir = normalizePath(absolutePath(engine->getDataPath()));
    const QString app_dir = normalizePath(absolutePath(engine->getAppPath()));
    const Binary binary = binaryOf(Korvane::Engine::getBuildConfiguration());

    return std::make_unique<EngineInfo>(binary, EditorPrecision, EditorSystem, app_dir, data_dir, cache_dir,
                                        system_cache_path, editor_cache_path);
}

EngineInfo::EngineInfo(Binary binary, core_enums::Precision precision, core_enums::System system, QString app_dir_path,
                       QString data_dir_path, QString cache_dir, QString system_cache_path, QString editor_cache_path)
    : binary_(binary)
    , precision_(precision)
    , system_(system)
    , app_dir_path_(std::move(app_dir_path))
    , data_dir_path_(std::move(data_dir_path))
    , cache_dir_(std::move(cache_dir))
    , system_cache_path_(std::move(system_cache_path))
    , editor_cache_path_(std::move(editor_cache_path))
{
    KORVANE_ASSERT(!app_dir_path_.isEmpty() && !cache_dir_.isEmpty() && !system_cache_path_.isEmpty()
                   && !editor_cache_path_.isEmpty());
}

BuildConfiguration EngineInfo::getConfiguration() const
{
    // Example: Debug and Development binaries both give BuildConfiguration::Development.
    return binary_ == Binary::Release ? BuildConfiguration::Release : BuildConfiguration::Development;
}

void EngineInfo::applyTo(UserOptions &options) const
{
    // Only these three options are overwritten; the rest of the options stay as they were.
    options.setSystem(system_);
    options.setConfiguration(getConfiguration());
    options.setPrecision(precision_);
}

void EngineInfo::log() const
{
    using QtEnumUtility::toString;
    // Blank debug lines frame the dump in the log; the paths are printed as stored.
    logDebug();
    logDebug();
    logDebug("[Build Tool] Current Engine Info:");
    logDebug();
    logDebug("Binary: ", toString(binary_));
    logDebug("Precision: ", toString(precision_));
    logDebug("System: ", toString(system_));
    logDebug("App directory path: ", app_dir_path_);
    logDebug("Data directory path: ", data_dir_path_);
    logDebug("Cache directory path: ", cache_dir_);
    logDebug("System cache file path: ", system_cache_path_);
    logDebug("Editor cache file path: ", editor_cache_path_);
    logDebug();
    logDebug();
}

} // namespace build

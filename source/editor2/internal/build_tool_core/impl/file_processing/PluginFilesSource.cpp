/*
 * Lists each plug-in library a project uses, plus the extra files that some plug-ins need beside
 * it. For every PluginPath, addPlugin forms the library's file name through BinaryTraits. It looks
 * for that file under the engine's binary folder plus the plug-in's relative folder, and maps it
 * to the same name under the output folder. dependencyFiles picks companion files by the plug-in's
 * base name, and one plug-in also gets a whole data folder copied. Missing files are logged as
 * warnings and skipped, so collect still reports its single step.
 */
#include "PluginFilesSource.h"

#include <build_tool_core/PathRules.h>
#include <build_tool_core/ProjectOptions.h>
#include <build_tool_core/impl/file_processing/FileListing.h>
#include <launcher_utils/BuildLog.h>

#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>

#include <QDir>
#include <QFile>

#include <utility>

namespace build {

namespace {

// Matched case-sensitively at the start and at the end of a plug-in name; see pluginBaseName.
const QLatin1String PluginPrefix("Korvane");
const QLatin1String PluginSuffix("_plugin");

} // namespace

QString pluginBaseName(const QString &name)
{
    QString base = name;
    // Each affix is removed on its own, so a name that has only one still loses it. A name that is
    // exactly the prefix gives an empty base.
    if (base.startsWith(PluginPrefix))
        base.remove(0, PluginPrefix.size());
    if (base.endsWith(PluginSuffix))
        base.chop(PluginSuffix.size());
    return base;
}

PluginFilesSource::PluginFilesSource(BinaryTraits traits, QString bin_dir, QString output_bin_dir,
                                     QVector<PluginPath> plugin_paths)
    : traits_(traits)
    , bin_dir_(std::move(bin_dir))
    , output_bin_dir_(std::move(output_bin_dir))
    , plugin_paths_(std::move(plugin_paths))
{
    for (const PluginPath &plugin : plugin_paths_)
        KORVANE_ASSERT(!plugin.name.isEmpty() && !plugin.relative_source_path.isEmpty()
                       && !plugin.relative_output_path.isEmpty());
}

bool PluginFilesSource::collect(core::ProgressListener *listener, PostOperationQueue &, FileList &out)
{
    listener->setDescription(tr("Preparing plugin files."));
    for (const PluginPath &plugin : plugin_paths_)
        addPlugin(plugin, out);
    return listener->setValue(1, 1);
}

void PluginFilesSource::addPlugin(const PluginPath &plugin, FileList &out) const
{
    // The relative paths are normalized and appended to folders that end in '/'. Only the source
    // path is also passed through cleanPath before the existence check.
    const QString source_dir = bin_dir_ + normalizePath(plugin.relative_source_path);
    const QString output_dir = output_bin_dir_ + normalizePath(plugin.relative_output_path);
    const QString file = traits_.libraryName(plugin.name);
    const QString source = QDir::cleanPath(source_dir + file);
    // A missing library skips the whole plug-in, including its dependencies and data folder.
    if (!QFile::exists(source)) {
        logLine(Korvane::Log::Warning, tr("[Build Tool] Plugin file not found (%1).").arg(source));
        return;
    }
    out.append(FilePair{source, output_dir + file});

    const QString base_name = pluginBaseName(plugin.name);
    // Dependencies are looked up in the plug-in's own source folder and land in its own output
    // folder. Each is checked separately, so one missing file does not drop the others.
    for (const QString &dependency : dependencyFiles(base_name)) {
        const QString path = source_dir + dependency;
        if (QFile::exists(path))
            out.append(FilePair{path, output_dir + dependency});
        else
            logLine(Korvane::Log::Warning, tr("[Build Tool] Plugin dependency file not found (%1).").arg(path));
    }
    if (base_name == QLatin1String("Kinect")) {
        const QString folder = QStringLiteral("NuiDatabase");
        // Copied recursively with hidden entries skipped. A missing folder is only logged, by
        // collectDirectory.
        collectDirectory(source_dir + folder, output_dir + folder, true, out);
    }
}

QStringList PluginFilesSource::dependencyFiles(const QString &base_name) const
{
    const core_enums::System system = traits_.system();
    // Builds a library file name from the target system's prefix and extension around the given
    // base.
    const auto library = [system](const QString &name) {
        return libraryPrefix(system) + name + libraryExtension(system);
    };
    if (base_name == QLatin1String("Steam")) {
        // On Windows this library's base name carries a 64 suffix.
        const QString steam_api = system == core_enums::System::Windows ? QStringLiteral("steam_api64")
                                                                        : QStringLiteral("steam_api");
        return {library(steam_api), QStringLiteral("steam_appid.txt")};
    }
    // Some dependencies are fixed .dll names rather than going through the library helper, so they
    // are the same whatever the target system.
    if (base_name == QLatin1String("LeapMotion"))
        return {QStringLiteral("Leap.dll")};
    if (base_name == QLatin1String("Kinect"))
        return {QStringLiteral("Kinect20.Face.dll")};
    if (base_name == QLatin1String("OpenVR"))
        return {library(QStringLiteral("openvr_api"))};
    if (base_name == QLatin1String("Varjo"))
        return {library(QStringLiteral("openvr_api")), library(QStringLiteral("VarjoLib"))};
    if (base_name == QLatin1String("TeslaSuit"))
        return {QStringLiteral("teslasuit.api.dll")};
    if (base_name == QLatin1String("EasyBlend"))
        return {QStringLiteral("mplEasyBlendSDK.dll"), QStringLiteral("mplEasyBlendSDK64.dll"),
                QStringLiteral("mplEasyBlendSDKDX1164.dll")};
    // This base name is taken from ProjectOptions rather than written as a literal.
    if (base_name == ProjectOptions::HlaClientPlugin) {
        QStringList files = {QStringLiteral("CERTI.dll"), QStringLiteral("RTI-NG.dll"), QStringLiteral("FedTime.dll"),
                             QStringLiteral("HLA.dll")};
        // Builds that are not release-like also get the debug variants, whose names end in d.
        if (!traits_.isReleaseLike())
            files << QStringLiteral("CERTId.dll") << QStringLiteral("RTI-NGd.dll") << QStringLiteral("FedTimed.dll")
                  << QStringLiteral("HLAd.dll");
        return files;
    }
    // Any other plug-in needs nothing beside its library.
    return {};
}

} // namespace build

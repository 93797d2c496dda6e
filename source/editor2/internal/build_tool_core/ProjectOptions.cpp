/*
 * Finds the project's "*.project" JSON file and turns it into a ProjectOptions value. create looks
 * in the parent of the application folder, findFile tries each candidate through readJson until
 * one parses and holds a non-empty "sdk" object, and fromJson reads the "sdk" and
 * "project_settings" objects field by field through JsonFieldReader, which warns when a value
 * falls back to its default. isSdkValid checks the SDK folders on disk at every call, and applyTo
 * copies the values into fresh UserOptions, adding the project's executables found beside the
 * engine.
 */
#include "ProjectOptions.h"

#include <build_tool_core/OptionUtils.h>
#include <build_tool_core/PathRules.h>
#include <build_tool_core/UserOptions.h>
#include <launcher_utils/BuildLog.h>
#include <launcher_utils/JsonFieldReader.h>
#include <launcher_utils/QtEnumUtility.h>

#include <korvane/KorvaneWholeFile.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonObject>

namespace build {

namespace {

using core_enums::Binary;
using core_enums::BuildConfiguration;
using core_enums::Precision;
using core_enums::SDKEdition;

const QLatin1String SdkKey("sdk");
const QLatin1String PathKey("path");
const QLatin1String EditionKey("edition");
const QLatin1String ProjectSettingsKey("project_settings");
const QLatin1String NameKey("name");
const QLatin1String EngineBinariesKey("engine_binaries");
const QLatin1String PrecisionKey("precision");
const QLatin1String PluginsKey("plugins");
const QLatin1String ProjectTemplateKey("project_template");
const QLatin1String DefaultWorldKey("default_world");
const QLatin1String ApiKey("api");
const QLatin1String ComponentSystemKey("component_system");

// The location given to each JsonFieldReader so its warnings say where the field sits; fromJson
// appends ", sdk" or ", project_settings".
const QString WhereProjectFile = QStringLiteral("Project file");

// One debug line naming a path: "<before><path><after>".
void logPathLine(const char *before, const QString &path, const char *after = ").")
{
    writeLogLine(Korvane::Log::Message, QLatin1String(before) + path + QLatin1String(after));
}

// The file writes an edition as its name in lower case; any other text, letter case included,
// names no edition.
SDKEdition editionOf(const JsonFieldReader &sdk)
{
    const QString text = sdk.string(EditionKey);
    // A missing or empty edition is not treated as an error, so it gives Unknown without a
    // warning.
    if (text.isEmpty())
        return SDKEdition::Unknown;
    const QMetaEnum editions = QtEnumUtility::metaEnum<SDKEdition>();
    for (int i = 0; i < editions.keyCount(); ++i) {
        // Only the enumerator key is lower-cased before comparing, so file text holding any
        // upper-case letter never matches and ends in the warning below.
        if (QString::fromLatin1(editions.key(i)).toLower() == text)
            return static_cast<SDKEdition>(editions.value(i));
    }
    sdk.warnDefault(EditionKey, QStringLiteral("holds \"%1\", which is not an SDK edition").arg(text));
    return SDKEdition::Unknown;
}

BuildConfiguration configurationOf(const JsonFieldReader &settings)
{
    const QString text = settings.string(EngineBinariesKey);
    // The comparison is exact: "development" gives Development, while "Development" or "debug"
    // warns and falls through to Release.
    if (text == QLatin1String("development"))
        return BuildConfiguration::Development;
    // Empty text and "release" both give Release silently; only other text warns.
    if (!text.isEmpty() && text != QLatin1String("release"))
        settings.warnDefault(EngineBinariesKey,
                             QStringLiteral("holds \"%1\", which names no engine binaries").arg(text));
    return BuildConfiguration::Release;
}

// The file counts 0 as float, the reverse of the enumeration's numbering.
Precision precisionOf(const JsonFieldReader &settings)
{
    // A missing field reads as 0 and so gives Float, unlike a default-constructed ProjectOptions,
    // which holds Double; any non-zero value, e.g. 1 or 2, gives Double.
    return settings.integer(PrecisionKey, 0) == 0 ? Precision::Float : Precision::Double;
}

// A plug-in without a name cannot be looked up in any folder, so damaged elements are dropped
// here rather than reaching the code that names the plug-in's libraries.
QStringList pluginsOf(const JsonFieldReader &settings)
{
    QStringList result;
    const std::optional<QJsonArray> elements = settings.array(PluginsKey);
    // Without an array the plug-in list stays empty.
    if (!elements)
        return result;
    result.reserve(elements->size());
    // Each bad element is dropped with a warning naming its index, so ["A", 5, ""] gives ["A"]
    // with warnings for elements 1 and 2.
    for (int i = 0; i < elements->size(); ++i) {
        const QJsonValue element = elements->at(i);
        if (!element.isString())
            settings.warnDropped(PluginsKey, i, QStringLiteral("is not a string"));
        else if (element.toString().isEmpty())
            settings.warnDropped(PluginsKey, i, QStringLiteral("is empty"));
        else
            result.append(element.toString());
    }
    return result;
}

bool existsAsFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

} // namespace

const QLatin1String ProjectOptions::ImageGeneratorTemplate("ig");
const QStringList ProjectOptions::ImageGeneratorLibs
    = {QStringLiteral("IGConnectorCIGI"), QStringLiteral("IGConnectorHLA"), QStringLiteral("IGConnectorDIS"),
       QStringLiteral("ImageGenerator")};
const QLatin1String ProjectOptions::HlaClientPlugin("IGConnectorHLA");

std::unique_ptr<ProjectOptions> ProjectOptions::create(const QString &app_dir_path)
{
    // cleanPath resolves the trailing "..", so an application folder "/opt/eng/bin" is searched as
    // "/opt/eng".
    const QJsonDocument document = findFile(QDir::cleanPath(app_dir_path + QStringLiteral("/../")));
    if (document.isNull())
        return nullptr;
    return std::make_unique<ProjectOptions>(fromJson(document));
}

QJsonDocument ProjectOptions::findFile(const QString &folder)
{
    // Without the Subdirectories flag only the folder itself is searched, and the order is
    // whatever the file system returns, so with several accepted files which one wins is not
    // fixed.
    QDirIterator candidates(folder, {QStringLiteral("*.project")}, QDir::Files);
    while (candidates.hasNext()) {
        const QString path = candidates.next();
        QJsonDocument document = readJson(path);
        if (!document.isNull()) {
            logPathLine("[Build Tool] Project file is found (", path);
            return document;
        }
    }
    return QJsonDocument();
}

QJsonDocument ProjectOptions::readJson(const QString &path)
{
    QByteArray bytes;
    QString reason;
    // The read is capped at Korvane::MaxSettingsFileSize; the failure reason is folded into the
    // tail of the log line.
    if (!Korvane::readWholeFile(path, Korvane::MaxSettingsFileSize, bytes, reason)) {
        logPathLine("[Build Tool] Can't read file (", path, ("): " + reason + QLatin1Char('.')).toUtf8().constData());
        return QJsonDocument();
    }
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        logPathLine("[Build Tool] Can't open file by the JSON reader (", path);
        return QJsonDocument();
    }
    // A document whose root is an array yields an empty object here, so it fails this check like a
    // file without "sdk".
    const QJsonValue sdk = document.object().value(SdkKey);
    if (!sdk.isObject() || sdk.toObject().isEmpty()) {
        logPathLine("[Build Tool] JSON file doesn't have a correct format (", path);
        return QJsonDocument();
    }
    return document;
}

ProjectOptions ProjectOptions::fromJson(const QJsonDocument &document)
{
    ProjectOptions result;
    const JsonFieldReader root(document.object(), WhereProjectFile);
    // readJson has already required an "sdk" object; the empty fallback only keeps fromJson usable
    // on other documents, where every field then takes its default.
    const JsonFieldReader sdk(root.object(SdkKey).value_or(QJsonObject()), WhereProjectFile + QStringLiteral(", sdk"));
    result.sdk_path_ = sdk.string(PathKey);
    result.edition_ = editionOf(sdk);

    const JsonFieldReader settings(root.object(ProjectSettingsKey).value_or(QJsonObject()),
                                   WhereProjectFile + QStringLiteral(", project_settings"));
    result.name_ = settings.string(NameKey);
    result.configuration_ = configurationOf(settings);
    result.precision_ = precisionOf(settings);
    result.plugins_ = pluginsOf(settings);
    // Only the exact template text "ig" adds the image-generator libraries; any other template
    // leaves the list empty.
    if (settings.string(ProjectTemplateKey) == ImageGeneratorTemplate)
        result.image_generator_libs_ = ImageGeneratorLibs;
    result.default_world_ = settings.string(DefaultWorldKey);
    result.api_ = settings.string(ApiKey);
    // Any non-zero integer turns the component system on.
    result.component_system_ = settings.integer(ComponentSystemKey, 0) != 0;
    return result;
}

bool ProjectOptions::isSdkValid(SDKEdition edition, core_enums::System system) const
{
    // An empty SDK path is rejected without a log line.
    if (sdk_path_.isEmpty())
        return false;
    const QString bin_dir = sdkBinDir(sdk_path_);
    const QString development_dir = sdkDevelopmentDir(sdk_path_);
    // The bin folder is checked before the development folder, and the first one missing ends the
    // check, so at most one folder is logged.
    for (const QString &dir : {bin_dir, development_dir}) {
        if (!QFileInfo(dir).isDir()) {
            logPathLine("[Build Tool] The SDK path (", dir, ") doesn't exist.");
            return false;
        }
    }
    // The development folder's libraries are checked only after the bin folder's pass, because &&
    // stops at the first false.
    return checkSdkLibraries(bin_dir, edition, true, system)
           && checkSdkLibraries(development_dir, edition, false, system);
}

bool ProjectOptions::hasValidSdk(const ProjectOptions *project)
{
    // A null project gives false; the project's own edition is checked for the default system,
    // EngineInfo::EditorSystem.
    return project && project->isSdkValid(project->edition_);
}

void ProjectOptions::applyTo(const EngineInfo &engine_info, UserOptions &options) const
{
    // These four values are applied even when the project has no name.
    options.setProjectName(name_);
    options.setPrecision(precision_);
    options.setConfiguration(configuration_);
    options.setStartWorld(OptionUtils::findStartWorld(default_world_));
    // Without a name no executable name can be built, so the main paths keep the values they had.
    if (name_.isEmpty())
        return;
    // The project's own executables are looked for in their float form whatever its precision.
    const auto candidate = [&](Binary binary) {
        return engine_info.getAppDirPath()
               + makeExecutableName(engine_info.getSystem(), binary, Precision::Float, name_);
    };
    const QString development = candidate(Binary::Development);
    // The development executable serves as both the development and the release main path; no
    // separate release executable is looked for.
    if (existsAsFile(development)) {
        options.setDevMainPath(development);
        options.setReleaseMainPath(development);
    }
    const QString debug = candidate(Binary::Debug);
    // The debug executable is looked for on its own, whether or not the development one was found.
    if (existsAsFile(debug))
        options.setDebugMainPath(debug);
}

void ProjectOptions::log() const
{
    using QtEnumUtility::toString;
    // Blank lines frame the dump so it stands apart in the log.
    logDebug();
    logDebug();
    logDebug("[Build Tool] Project Options:");
    logDebug();
    logDebug("SDK Path: ", sdk_path_);
    logDebug("Name: ", name_);
    logDebug("Plugins: ", plugins_);
    logDebug("Image Generator Libs: ", image_generator_libs_);
    logDebug("Precision: ", toString(precision_));
    logDebug("Configuration: ", toString(configuration_));
    logDebug("World: ", default_world_);
    logDebug("API: ", api_);
    logDebug();
    logDebug();
}

} // namespace build

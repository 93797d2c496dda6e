/*
 * Holds a project's build options and moves them to and from the options file's JSON object. The
 * constructor fills in the defaults that the Values initializers cannot express. Every setter
 * funnels through assign and markDirty, so only a real change sets the mark, and only the first
 * change after clearDirty raises the made-dirty event. serialize writes each value under a short
 * key, always in the current form. deserialize reads the values back through a JsonFieldReader
 * with a default per key, converts the legacy resolution and fullscreen forms, and writes values_
 * directly, so loading never counts as a change.
 */
#include "UserOptions.h"

#include <launcher_utils/BuildLog.h>
#include <launcher_utils/JsonFieldReader.h>
#include <launcher_utils/QtEnumUtility.h>
#include <launcher_utils/SerializationUtility.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneQt.h>

#include <QJsonArray>

#include <limits>

namespace build {

namespace {

using core_enums::Binary;
using core_enums::BuildConfiguration;
using core_enums::FullscreenMode;
using core_enums::Launcher;
using core_enums::Precision;
using core_enums::VideoAPI;
using core_enums::VideoDebug;
using core_enums::VRMode;

// Keys of the options file. The four Legacy keys are only read and never written, so a file loaded
// in an older form is saved in the current one.
const QLatin1String NameKey("name");
const QLatin1String PathKey("path");
const QLatin1String WorldKey("world");
const QLatin1String BannerKey("banner");
const QLatin1String IconKey("icon");
const QLatin1String RulesKey("rules");
const QLatin1String FromKey("from");
const QLatin1String ToKey("to");
const QLatin1String ResolutionsKey("resolutions");
const QLatin1String SelectedResolutionKey("selected_res");
const QLatin1String MainReleaseKey("main_release");
const QLatin1String MainDevKey("main_dev");
const QLatin1String MainDebugKey("main_debug");
const QLatin1String ArgsKey("args");
const QLatin1String ExtraParamsKey("extra_params");
const QLatin1String OsKey("os");
const QLatin1String LauncherKey("launcher");
const QLatin1String ConfigKey("config");
const QLatin1String PrecisionKey("precision");
const QLatin1String VideoApiKey("vapi");
const QLatin1String VrModesKey("vrmodes");
const QLatin1String VideoDebugKey("vdebug");
const QLatin1String BinaryKey("binary");
const QLatin1String PrecompileKey("precompile");
const QLatin1String FullscreenKey("full_screen");
const QLatin1String LegacyFullscreenKey("fullscreen");
const QLatin1String DeleteUnusedKey("delete_unused");
const QLatin1String WildcardsKey("wildcards");
const QLatin1String PatternKey("pattern");
const QLatin1String SourceKey("source");
const QLatin1String PrimaryKey("primary");
const QLatin1String PackEnabledKey("pack_enabled");
const QLatin1String ExcludeExtensionsKey("exclude_extensions");
const QLatin1String ExcludeDirsKey("exclude_dirs");
const QLatin1String ExcludeFilesKey("exclude_files");
const QLatin1String LegacyAspectWidthKey("n");
const QLatin1String LegacyAspectHeightKey("d");
const QLatin1String LegacyWidthKey("w");

// Converts through UTF-8 with an explicit byte count, so each engine string holds the UTF-8 bytes
// of its text; an empty list gives an empty vector.
Korvane::Vector<Korvane::String> toEngineStrings(const QStringList &list)
{
    Korvane::Vector<Korvane::String> result;
    result.reserve(size_t(list.size()));
    for (const QString &text : list) {
        const QByteArray utf8 = text.toUtf8();
        result.append(Korvane::String(utf8.constData(), utf8.size()));
    }
    return result;
}

// The reverse of toEngineStrings, used for writing the pack exclusion lists.
QJsonArray toJsonArray(const Korvane::Vector<Korvane::String> &list)
{
    QJsonArray result;
    for (const Korvane::String &text : list)
        result.append(Korvane::toQString(text));
    return result;
}

// Writes an enum value as its name text from QtEnumUtility rather than as a number.
template <typename E>
QJsonValue keyValue(E value)
{
    return QString::fromLatin1(QtEnumUtility::toString(value));
}

// An empty GUID leaves the key out of the object entirely instead of writing its text.
void writeGuid(QLatin1String key, const Korvane::KGUID &guid, QJsonObject &object)
{
    if (guid != Korvane::KGUID::empty)
        object.insert(key, QString::fromLatin1(guid.makeString().get()));
}

// Files of earlier versions stored an aspect ratio and a width; the heights follow from them,
// and the ultra-wide presets, which no ratio of theirs described, are added.
QVector<Resolution> readLegacyResolutions(const QJsonArray &array)
{
    QVector<Resolution> result;
    for (const QJsonValue &value : array) {
        const QJsonObject element = value.toObject();
        // A missing or non-numeric field reads as 0, and the entry is then skipped below.
        const int n = element.value(LegacyAspectWidthKey).toInt();
        const int d = element.value(LegacyAspectHeightKey).toInt();
        const int w = element.value(LegacyWidthKey).toInt();
        if (n < 1 || d < 1 || w < 1)
            continue;
        // Widened to 64 bits so w * d cannot overflow; the integer division truncates. Example: n
        // 16, d 9, w 1366 gives 12294 / 16 = 768, so 1366x768 [16:9]; n 4, d 3, w 1024 gives 3072
        // / 4 = 768.
        const qint64 height = qint64(w) * d / n;
        // A height of 0 drops the entry; for example w 1 with 16:9 gives 9 / 16 = 0. A height past
        // int's range is dropped too.
        if (height >= 1 && height <= std::numeric_limits<int>::max())
            result.append(Resolution(QSize(w, int(height)), QSize(n, d)));
    }
    // Added whether or not any legacy entry survived, so a legacy list of only bad entries still
    // yields the ultra-wide sizes.
    result.append(ultraWideResolutions());
    return result;
}

// Only a missing key stands for the defaults: a list the user emptied stays empty.
QVector<Resolution> readResolutions(const JsonFieldReader &reader)
{
    if (!reader.contains(ResolutionsKey))
        return defaultResolutions();
    // A present key that holds no array falls back to an empty array here, so it gives an empty
    // list, not the defaults.
    const QJsonArray array = reader.array(ResolutionsKey).value_or(QJsonArray());
    // Only the first element decides the format: if it is an object with "n", the whole array is
    // read as legacy objects.
    if (!array.isEmpty() && array.first().toObject().contains(LegacyAspectWidthKey))
        return readLegacyResolutions(array);

    QVector<Resolution> result;
    for (const QJsonValue &element : array) {
        // Example: "1920;1080;16;9" is kept. "1920;1080;16" has three fields, and "abc;1080;16;9"
        // reads a width of 0, so both are dropped, as is any element that is not a string.
        // Dropping shifts later entries down, while selected_resolution is read separately as a
        // plain index.
        const Resolution resolution = Resolution::fromString(element.toString());
        if (resolution.isValid())
            result.append(resolution);
    }
    return result;
}

// "fullscreen", a boolean of earlier versions, decides whenever it is there.
FullscreenMode readFullscreenMode(const JsonFieldReader &reader)
{
    // The legacy key wins even when "full_screen" is also present; serialize writes only
    // "full_screen", so the legacy key disappears at the next save.
    if (reader.contains(LegacyFullscreenKey))
        return reader.boolean(LegacyFullscreenKey, false) ? FullscreenMode::Enabled : FullscreenMode::Disabled;
    return reader.enumeration(FullscreenKey, FullscreenMode::Disabled);
}

// Unlike resolutions and wildcards, this has no default list: the rules are just the objects under
// "rules", each giving a (from, to) pair.
CopyRuleList readCopyRules(const JsonFieldReader &reader)
{
    CopyRuleList result;
    for (const JsonFieldReader &rule : reader.objects(RulesKey))
        result.append({rule.string(FromKey), rule.string(ToKey)});
    return result;
}

// A missing key gives the default wildcards, while a present but empty list stays empty. Missing
// source or primary flags read as false.
AssetWildcardList readAssetWildcards(const JsonFieldReader &reader)
{
    if (!reader.contains(WildcardsKey))
        return defaultAssetWildcards();
    AssetWildcardList result;
    for (const JsonFieldReader &wildcard : reader.objects(WildcardsKey)) {
        result.append({wildcard.string(PatternKey), wildcard.boolean(SourceKey, false),
                       wildcard.boolean(PrimaryKey, false)});
    }
    return result;
}

// Text for the log dump only.
const char *boolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace

// Defaults for a new, unloaded set of options. excluded_content and boot_config_path are never
// read by deserialize or written by serialize, so these two values hold for every instance.
UserOptions::UserOptions()
{
    values_.excluded_content.append(Korvane::String("configs/editor.boot"));
    values_.boot_config_path = Korvane::String("configs/default.boot");
    values_.resolutions = defaultResolutions();
    values_.asset_wildcards = defaultAssetWildcards();
    // The pack exclusion defaults apply only until a load: deserialize replaces all three lists
    // with the file's and does not fall back to these.
    values_.pack_exclude_extensions =
        toEngineStrings({QStringLiteral("cache"), QStringLiteral("gpu_cache"), QStringLiteral("exe"),
                         QStringLiteral("bat"), QStringLiteral("sh"), QStringLiteral("pkq"), QStringLiteral("db"),
                         QStringLiteral("render")});
    values_.pack_exclude_dirs.append(Korvane::String("configs/"));
}

// Because dirty_ is copied, a copy of dirty options raises its made-dirty event only after
// clearDirty and a further change.
UserOptions::UserOptions(const UserOptions &other)
    : values_(other.values_)
    , dirty_(other.dirty_)
{
}

// Compares before storing, so setting a value to what it already is neither marks the options
// dirty nor raises the event; T needs operator==. Example: setSelectedResolution(2) on a clean
// object holding 0 stores 2 and raises the event once; a second setSelectedResolution(2) does
// nothing.
template <typename T>
void UserOptions::assign(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    markDirty();
}

// Every setter from here to setPackExcludeFiles goes through assign.
void UserOptions::setProjectName(const QString &value) { assign(values_.project_name, value); }
void UserOptions::setOutputPath(const QString &value) { assign(values_.output_path, value); }
void UserOptions::setStartWorld(const Korvane::KGUID &value) { assign(values_.start_world, value); }
void UserOptions::setBanner(const Korvane::KGUID &value) { assign(values_.banner, value); }
void UserOptions::setAppIcon(const Korvane::KGUID &value) { assign(values_.app_icon, value); }
void UserOptions::setCopyRules(const CopyRuleList &value) { assign(values_.copy_rules, value); }
void UserOptions::setResolutions(const QVector<Resolution> &value) { assign(values_.resolutions, value); }
void UserOptions::setSelectedResolution(int value) { assign(values_.selected_resolution, value); }
void UserOptions::setReleaseMainPath(const QString &value) { assign(values_.release_main_path, value); }
void UserOptions::setDevMainPath(const QString &value) { assign(values_.dev_main_path, value); }
void UserOptions::setDebugMainPath(const QString &value) { assign(values_.debug_main_path, value); }
void UserOptions::setArguments(const QString &value) { assign(values_.arguments, value); }
void UserOptions::setVRModes(const QList<core_enums::VRMode> &value) { assign(values_.vr_modes, value); }
void UserOptions::setAssetWildcards(const AssetWildcardList &value) { assign(values_.asset_wildcards, value); }
void UserOptions::setSystem(core_enums::System value) { assign(values_.system, value); }
void UserOptions::setLauncher(core_enums::Launcher value) { assign(values_.launcher, value); }
void UserOptions::setConfiguration(core_enums::BuildConfiguration value) { assign(values_.configuration, value); }
void UserOptions::setPrecision(core_enums::Precision value) { assign(values_.precision, value); }
void UserOptions::setVideoAPI(core_enums::VideoAPI value) { assign(values_.video_api, value); }
void UserOptions::setVideoDebug(core_enums::VideoDebug value) { assign(values_.video_debug, value); }
void UserOptions::setBinary(core_enums::Binary value) { assign(values_.binary, value); }
void UserOptions::setFullscreenMode(core_enums::FullscreenMode value) { assign(values_.fullscreen_mode, value); }
void UserOptions::setPrecompileShaders(bool value) { assign(values_.precompile_shaders, value); }
void UserOptions::setDeleteUnused(bool value) { assign(values_.delete_unused, value); }
void UserOptions::setPackEnabled(bool value) { assign(values_.pack_enabled, value); }

void UserOptions::setPackExcludeExtensions(const Korvane::Vector<Korvane::String> &value)
{
    assign(values_.pack_exclude_extensions, value);
}

void UserOptions::setPackExcludeDirs(const Korvane::Vector<Korvane::String> &value)
{
    assign(values_.pack_exclude_dirs, value);
}

void UserOptions::setPackExcludeFiles(const Korvane::Vector<Korvane::String> &value)
{
    assign(values_.pack_exclude_files, value);
}

void UserOptions::setLauncherParameters(const QVector<LauncherParameter> &value)
{
    values_.launcher_parameters = value;
    markDirty();
}

void UserOptions::markDirty()
{
    // The guard makes the event fire once per clean-to-dirty change, however many setters run
    // before clearDirty.
    if (dirty_)
        return;
    dirty_ = true;
    // Runs after dirty_ is set, so a listener sees isDirty() as true, and any setter the listener
    // calls returns at the guard above without raising the event again.
    event_made_dirty_.run();
}

void UserOptions::clearDirty()
{
    // Raises nothing; the next change after this raises the event again.
    dirty_ = false;
}

QJsonObject UserOptions::serialize() const
{
    using SerializationUtility::writeString;

    QJsonObject object;
    writeString(NameKey, values_.project_name, object);
    writeString(PathKey, values_.output_path, object);
    writeGuid(WorldKey, values_.start_world, object);
    writeGuid(BannerKey, values_.banner, object);
    writeGuid(IconKey, values_.app_icon, object);

    // The rules, resolutions and wildcards arrays are written even when empty, which is how an
    // emptied resolution or wildcard list reloads as empty instead of as the defaults.
    QJsonArray rules;
    for (const auto &rule : values_.copy_rules)
        rules.append(QJsonObject{{FromKey, rule.first}, {ToKey, rule.second}});
    object.insert(RulesKey, rules);

    QJsonArray resolutions;
    for (const Resolution &resolution : values_.resolutions)
        resolutions.append(resolution.toString());
    object.insert(ResolutionsKey, resolutions);
    // Stored as a plain index into the list written just above; nothing here checks it against the
    // list's size.
    object.insert(SelectedResolutionKey, values_.selected_resolution);

    writeString(MainReleaseKey, values_.release_main_path, object);
    writeString(MainDevKey, values_.dev_main_path, object);
    writeString(MainDebugKey, values_.debug_main_path, object);
    writeString(ArgsKey, values_.arguments, object);
    // The key is left out for an empty list, and deserialize reads a missing key as an empty
    // array.
    if (!values_.launcher_parameters.isEmpty())
        object.insert(ExtraParamsKey, SerializationUtility::writeLauncherParameters(values_.launcher_parameters));

    object.insert(OsKey, keyValue(values_.system));
    object.insert(LauncherKey, keyValue(values_.launcher));
    object.insert(ConfigKey, keyValue(values_.configuration));
    object.insert(PrecisionKey, keyValue(values_.precision));
    object.insert(VideoApiKey, keyValue(values_.video_api));
    // The VR modes are written as an array of their names, in list order.
    object.insert(VrModesKey, QJsonArray::fromStringList(QtEnumUtility::toStringList(values_.vr_modes)));
    object.insert(VideoDebugKey, keyValue(values_.video_debug));
    object.insert(BinaryKey, keyValue(values_.binary));
    object.insert(PrecompileKey, values_.precompile_shaders);
    object.insert(FullscreenKey, keyValue(values_.fullscreen_mode));
    object.insert(DeleteUnusedKey, values_.delete_unused);

    QJsonArray wildcards;
    for (const AssetWildcard &wildcard : values_.asset_wildcards) {
        wildcards.append(QJsonObject{
            {PatternKey, wildcard.pattern}, {SourceKey, wildcard.source}, {PrimaryKey, wildcard.primary}});
    }
    object.insert(WildcardsKey, wildcards);

    object.insert(PackEnabledKey, values_.pack_enabled);
    object.insert(ExcludeExtensionsKey, toJsonArray(values_.pack_exclude_extensions));
    object.insert(ExcludeDirsKey, toJsonArray(values_.pack_exclude_dirs));
    object.insert(ExcludeFilesKey, toJsonArray(values_.pack_exclude_files));
    return object;
}

bool UserOptions::deserialize(const QJsonObject &object)
{
    // An empty object leaves every value as it was.
    if (object.isEmpty()) {
        logWarning("[Build Tool] Options::deserialize(): data is invalid.");
        return false;
    }
    const JsonFieldReader reader(object, QStringLiteral("Options file"));
    Values &v = values_;
    v.project_name = reader.string(NameKey);
    v.output_path = reader.string(PathKey);
    v.start_world = reader.guid(WorldKey);
    v.banner = reader.guid(BannerKey);
    v.app_icon = reader.guid(IconKey);
    v.copy_rules = readCopyRules(reader);
    v.release_main_path = reader.string(MainReleaseKey);
    v.dev_main_path = reader.string(MainDevKey);
    v.debug_main_path = reader.string(MainDebugKey);
    v.arguments = reader.string(ArgsKey);
    // A missing or non-array key reads as an empty array.
    v.launcher_parameters =
        SerializationUtility::readLauncherParameters(reader.array(ExtraParamsKey).value_or(QJsonArray()));
    // These fallbacks match the initializers in Values, so a missing key gives the same value a
    // new object starts with.
    v.launcher = reader.enumeration(LauncherKey, Launcher::BinaryFile);
    v.configuration = reader.enumeration(ConfigKey, BuildConfiguration::Release);
    v.precision = reader.enumeration(PrecisionKey, Precision::Double);
    v.video_api = reader.enumeration(VideoApiKey, VideoAPI::Auto);
    // Disabled means "no VR" only as an empty list; inside one it would reach the build.
    v.vr_modes = reader.enumerations(VrModesKey, std::optional<VRMode>(VRMode::Disabled));
    v.video_debug = reader.enumeration(VideoDebugKey, VideoDebug::Disabled);
    v.binary = reader.enumeration(BinaryKey, Binary::Release);
    v.precompile_shaders = reader.boolean(PrecompileKey, true);
    v.fullscreen_mode = readFullscreenMode(reader);
    // Read as a plain index before the list it points into, and never checked against it; log()
    // simply marks no entry when the index is out of range.
    v.selected_resolution = reader.integer(SelectedResolutionKey, 0);
    v.delete_unused = reader.boolean(DeleteUnusedKey, true);
    v.resolutions = readResolutions(reader);
    v.asset_wildcards = readAssetWildcards(reader);
    v.pack_enabled = reader.boolean(PackEnabledKey, false);
    v.pack_exclude_extensions = toEngineStrings(reader.strings(ExcludeExtensionsKey));
    v.pack_exclude_dirs = toEngineStrings(reader.strings(ExcludeDirsKey));
    v.pack_exclude_files = toEngineStrings(reader.strings(ExcludeFilesKey));
    return true;
}

void UserOptions::log() const
{
    using QtEnumUtility::toString;
    const Values &v = values_;

    // Blank lines frame the dump in the log.
    logDebug();
    logDebug();
    logDebug("[Build Tool] User Options Settings:");
    logDebug();
    logDebug("Project Name: ", v.project_name);
    logDebug("Output Path: ", v.output_path);
    logDebug("System: ", toString(v.system));
    logDebug("Configuration: ", toString(v.configuration));
    logDebug("Precision: ", toString(v.precision));
    // Each GUID is shown as the path that guidToPath gives for it.
    logDebug("Start World: ", Korvane::FileSystem::guidToPath(v.start_world).get());
    logDebug("Banner: ", Korvane::FileSystem::guidToPath(v.banner).get());
    logDebug("App icon: ", Korvane::FileSystem::guidToPath(v.app_icon).get());
    logDebug("Resolutions:");
    for (int i = 0; i < v.resolutions.size(); ++i) {
        // A negative or too-large selected_resolution matches no i, so no line gets the SELECTED
        // mark.
        if (i == v.selected_resolution)
            logDebug(v.resolutions[i].toDisplayString(), " - SELECTED");
        else
            logDebug(v.resolutions[i].toDisplayString());
    }
    logDebug("Video API: ", toString(v.video_api));
    logDebug("Launcher: ", toString(v.launcher));
    for (const VRMode mode : v.vr_modes)
        logDebug("Enabled VR Mode: ", toString(mode));
    logDebug("Video Debug: ", toString(v.video_debug));
    logDebug("Binary: ", toString(v.binary));
    logDebug("Release Main Name: ", v.release_main_path);
    logDebug("Development Main Name: ", v.dev_main_path);
    logDebug("Debug Main Name: ", v.debug_main_path);
    logDebug("Precompile Shaders: ", boolText(v.precompile_shaders));
    logDebug("Fullscreen: ", toString(v.fullscreen_mode));
    logDebug("Delete Unused: ", boolText(v.delete_unused));
    logDebug("Arguments: ", v.arguments);
    logDebug("Copy Rules: {from} : {to}");
    // Each rule is printed as {from} : {to}, matching the header line above.
    for (const auto &rule : v.copy_rules)
        logDebug("\t{", rule.first, "} : {", rule.second, "}");
    logDebug("Wildcards:");
    for (const AssetWildcard &wildcard : v.asset_wildcards) {
        logDebug("Wildcard: ", wildcard.pattern, ", Source: ", boolText(wildcard.source), ", Primary: ",
                 boolText(wildcard.primary));
    }
    logDebug();
    logDebug();
}

} // namespace build

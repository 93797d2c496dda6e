/*
 * Converts launcher settings to and from a JSON document whose root holds one main object with the
 * plain members, a paths object and a cmd object. It also turns a command line into the argument
 * list for the built program. Writing stores enumerations by key name and leaves out empty texts.
 * Reading goes through JsonFieldReader, so bad members fall back to defaults, while a document
 * that is not JSON, not an object, or lacks a non-empty main fails.
 */
#include "SettingsSerialization.h"

#include <launcher_utils/BuildLog.h>
#include <launcher_utils/JsonFieldReader.h>
#include <launcher_utils/QtEnumUtility.h>
#include <launcher_utils/SerializationUtility.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace build::SettingsSerialization {

namespace {

using core_enums::Binary;
using core_enums::BuildConfiguration;
using core_enums::SDKEdition;
using launcher_enums::LauncherParameterType;

const QLatin1String MainKey("main");
const QLatin1String NameKey("name");
const QLatin1String BuildKey("build");
const QLatin1String SdkEditionKey("sdk_edition");
const QLatin1String BinaryKey("binary");
const QLatin1String ShowKey("show");
const QLatin1String PathsKey("paths");
const QLatin1String ReleaseKey("release");
const QLatin1String DevKey("dev");
const QLatin1String DebugKey("debug");
const QLatin1String BannerKey("banner");
const QLatin1String AppIconKey("app_icon");
const QLatin1String CmdKey("cmd");
const QLatin1String ArgsKey("args");
const QLatin1String ParamsKey("params");

const QString Where = QStringLiteral("Launcher settings");

template <typename E>
void writeKey(QLatin1String name, E value, QJsonObject &object)
{
    // toString gives the first key of a value, so BuildConfiguration::Release is written as
    // "Release", never as "DEFAULT".
    SerializationUtility::writeString(name, QString::fromLatin1(QtEnumUtility::toString(value)), object);
}

// The member `key` when it is an object with at least one member.
std::optional<JsonFieldReader> nonEmptyObject(const JsonFieldReader &reader, QLatin1String key)
{
    const std::optional<QJsonObject> object = reader.object(key);
    if (!object || object->isEmpty())
        return std::nullopt;
    // The nested reader's where text extends the parent's, for example "Launcher settings, main"
    // for the main object.
    return JsonFieldReader(*object, QStringLiteral("%1, %2").arg(reader.where(), key));
}

// The arguments that the parameter's current choice or state stands for.
QStringList chosenArguments(const LauncherParameter &parameter)
{
    switch (parameter.type) {
    case LauncherParameterType::Choice: {
        const LauncherParameter::Choice &choice = parameter.choice;
        // -1 means no item was chosen and yields nothing without a warning; any other index
        // outside the items is reported.
        if (choice.index == -1)
            return {};
        if (choice.index >= 0 && choice.index < choice.items.size())
            return choice.items[choice.index].second;
        logWarning("[Build Tool] convertToArgs, the Choice parameter has an invalid index (", choice.label, ").");
        return {};
    }
    case LauncherParameterType::Check: {
        const LauncherParameter::Check &check = parameter.check;
        // -1 is the no-state value and stays silent; 0 and 1 pick the off and on lists, and any
        // other state warns.
        if (check.state == -1)
            return {};
        if (check.state == 0)
            return check.off_args;
        if (check.state == 1)
            return check.on_args;
        logWarning("[Build Tool] convertToArgs, the Check parameter has an invalid state (", check.label, ").");
        return {};
    }
    default:
        return {};
    }
}

} // namespace

QByteArray toJson(const LauncherSettings &settings)
{
    QJsonObject main;
    SerializationUtility::writeString(NameKey, settings.name, main);
    writeKey(BuildKey, settings.build, main);
    writeKey(SdkEditionKey, settings.sdk_edition, main);
    writeKey(BinaryKey, settings.binary, main);
    // show is always written, as a JSON boolean, unlike the texts.
    main.insert(ShowKey, settings.show);

    QJsonObject paths;
    SerializationUtility::writeString(ReleaseKey, settings.release, paths);
    SerializationUtility::writeString(DevKey, settings.dev, paths);
    SerializationUtility::writeString(DebugKey, settings.debug, paths);
    SerializationUtility::writeString(BannerKey, settings.banner, paths);
    SerializationUtility::writeString(AppIconKey, settings.app_icon, paths);
    main.insert(PathsKey, paths);

    QJsonObject cmd;
    // args is written even when empty, but params only when there are any.
    cmd.insert(ArgsKey, SerializationUtility::writeStringList(settings.cmd.args));
    if (!settings.cmd.params.isEmpty())
        cmd.insert(ParamsKey, SerializationUtility::writeLauncherParameters(settings.cmd.params));
    main.insert(CmdKey, cmd);

    QJsonObject root;
    root.insert(MainKey, main);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool fromJson(const QByteArray &json, LauncherSettings &settings)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        logWarning("[Build Tool] Launcher settings are not JSON:", error.errorString());
        return false;
    }
    // A top-level array also lands here, since QJsonDocument::object() is empty for it.
    if (document.object().isEmpty()) {
        logWarning("[Build Tool] Launcher settings do not hold a JSON object.");
        return false;
    }
    const std::optional<JsonFieldReader> main = nonEmptyObject(JsonFieldReader(document.object(), Where), MainKey);
    if (!main) {
        logWarning("[Build Tool] Launcher settings lack the \"main\" object.");
        return false;
    }

    settings.name = main->string(NameKey);
    // Unknown keys and wrong types give the fallback; the alias DEFAULT is a key and reads as
    // Release.
    settings.build = main->enumeration(BuildKey, BuildConfiguration::Release);
    settings.sdk_edition = main->enumeration(SdkEditionKey, SDKEdition::Unknown);
    settings.binary = main->enumeration(BinaryKey, Binary::Release);
    // The fallback is the caller's own show, so a missing or non-boolean member leaves it
    // unchanged.
    settings.show = main->boolean(ShowKey, settings.show);

    // When paths is missing or empty, the five path texts keep whatever the caller's settings
    // held; otherwise each one is read, as "" when absent.
    if (const std::optional<JsonFieldReader> paths = nonEmptyObject(*main, PathsKey)) {
        settings.release = paths->string(ReleaseKey);
        settings.dev = paths->string(DevKey);
        settings.debug = paths->string(DebugKey);
        settings.banner = paths->string(BannerKey);
        settings.app_icon = paths->string(AppIconKey);
    }

    if (const std::optional<JsonFieldReader> cmd = nonEmptyObject(*main, CmdKey)) {
        settings.cmd.args = cmd->strings(ArgsKey);
        const std::optional<QJsonArray> params = cmd->array(ParamsKey);
        // A missing or empty params array leaves the caller's parameters in place.
        if (params && !params->isEmpty())
            settings.cmd.params = SerializationUtility::readLauncherParameters(*params);
    }
    return true;
}

QStringList convertToArgs(const LauncherCommandLine &cmd)
{
    // Parameters come first, then the fixed arguments. For example, a Choice at index 1 of ("Low",
    // ["-q","0"]) and ("High", ["-q","1"]) with args ["-log"] gives ["-q","1","-log"].
    QStringList result;
    for (const LauncherParameter &parameter : cmd.params) {
        const QStringList arguments = chosenArguments(parameter);
        // A list of only empty texts is skipped as a whole; if it has one non-empty text, its
        // empty texts are appended too.
        const bool anyText = std::any_of(arguments.begin(), arguments.end(),
                                         [](const QString &argument) { return !argument.isEmpty(); });
        if (anyText)
            result.append(arguments);
    }
    result.append(cmd.args);
    return result;
}

} // namespace build::SettingsSerialization

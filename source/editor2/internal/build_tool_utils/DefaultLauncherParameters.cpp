/*
 * Builds what a launcher starts the project with from the user's options. makeLauncherArguments
 * yields a fixed list in this order: video back end, sound back end "auto", an optional world-load
 * console command, the data path, then the user's extra arguments split into items.
 * makeLauncherParameters yields the GUI launcher's choices. Each choice is a label, a list of
 * items (display text plus the arguments that item adds) and a preselected index. Enum-based
 * choices list one item per enum value in value order, so an option's value is also its item's
 * index.
 */
#include "DefaultLauncherParameters.h"

#include <build_tool_core/Pipeline.h>
#include <build_tool_core/Resolution.h>
#include <build_tool_core/UserOptions.h>
#include <launcher_utils/BuildLog.h>
#include <launcher_utils/QtEnumUtility.h>

#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneString.h>

#include <QCoreApplication>

namespace build {

namespace {

using core_enums::FullscreenMode;
using core_enums::VideoAPI;
using core_enums::VideoDebug;
using core_enums::VRMode;

QString translated(const char *text)
{
    // The "BuildTool" context matches the QT_TRANSLATE_NOOP marks below, so those strings are
    // found in the translations.
    return QCoreApplication::translate("BuildTool", text);
}

LauncherParameter choice(const QString &label, QVector<LauncherParameter::Item> items, int index)
{
    // Every choice built here is of the Choice type.
    LauncherParameter parameter;
    parameter.type = launcher_enums::LauncherParameterType::Choice;
    parameter.choice.label = label;
    parameter.choice.items = std::move(items);
    parameter.choice.index = index;
    return parameter;
}

// The option's value as an index of the value-ordered items, 0 when it is none of them.
template <typename E>
int valueIndex(E value)
{
    // For a three-value enum, value 2 gives 2; a value outside 0..SIZE-1 falls back to the first
    // item instead of an index past the list.
    const int index = static_cast<int>(value);
    return index >= 0 && index < static_cast<int>(E::SIZE) ? index : 0;
}

QString videoAppName(VideoAPI api)
{
    switch (api) {
    case VideoAPI::DX11:
        return QStringLiteral("direct3d11");
    case VideoAPI::DX12:
        return QStringLiteral("direct3d12");
    case VideoAPI::Vulkan:
        return QStringLiteral("vulkan");
    default:
        // Any other API leaves the choice to the engine.
        return QStringLiteral("auto");
    }
}

} // namespace

LauncherCommandLine makeLauncherCommandLine(const UserOptions &options, const PipelinePaths &paths)
{
    return {makeLauncherArguments(options.getVideoAPI(), options.getStartWorld(), options.getArguments(), paths),
            makeLauncherParameters(options)};
}

QStringList makeLauncherArguments(VideoAPI video_api, const Korvane::KGUID &start_world,
                                  const QString &extra_arguments, const PipelinePaths &paths)
{
    QStringList args{QStringLiteral("-video_app"), videoAppName(video_api), QStringLiteral("-sound_app"),
                     QStringLiteral("auto")};
    const QString world_load = makeWorldLoadCommand(start_world);
    // The console command is left out entirely when no usable world path exists.
    if (!world_load.isEmpty())
        args << QStringLiteral("-console_command") << world_load;
    const QString data_path = makeDataPath(paths);
    // An empty data path only logs at debug level; the arguments are still built without it.
    if (!data_path.isEmpty())
        args << QStringLiteral("-data_path") << data_path;
    else
        logDebug(translated(QT_TRANSLATE_NOOP("BuildTool", "[Build Tool] Data path is empty!")));
    // The user's arguments come last, after the fixed ones.
    args << core::stringToArgumentList(extra_arguments);
    return args;
}

QString makeWorldLoadCommand(const Korvane::KGUID &start_world)
{
    if (!start_world.isValid())
        return QString();
    const QString path = fs::relDataPath(start_world);
    // A GUID-style path means the world is known only by its GUID and has no name to load.
    if (path.isEmpty() || Korvane::FileSystem::isGUIDPath(path.toUtf8().constData()))
        return QString();
    // For example "worlds/start.world" becomes 'world_load "worlds/start"'.
    const QString without_extension = core::setExtension(path, QString());
    return without_extension.isEmpty() ? QString() : QStringLiteral("world_load \"%1\"").arg(without_extension);
}

QString makeDataPath(const PipelinePaths &paths)
{
    // A doubled slash would count as an extra folder level and add a spare "../".
    KORVANE_ASSERT_MSG(!paths.output_bin_dir.contains(QLatin1String("//")), "!paths.output_bin_dir.contains(\"//\")");
    // One "../" per slash: a binary folder "bin/x64/" and data folder "data/" give "../../data/".
    return QStringLiteral("../").repeated(paths.output_bin_dir.count(QLatin1Char('/'))) + paths.output_data_dir;
}

QVector<LauncherParameter> makeLauncherParameters(const UserOptions &options)
{
    // The user's own parameters come first; built-in choices are appended after them.
    QVector<LauncherParameter> parameters = options.getLauncherParameters();
    if (containsValidVrMode(options.getVRModes()))
        parameters << makeVrModeParameter(options.getVRModes());
    if (!options.getResolutions().isEmpty())
        parameters << makeResolutionParameter(options.getResolutions(), options.getSelectedResolution(),
                                              options.getFullscreenMode() == FullscreenMode::Enabled);
    parameters << makeFullscreenParameter(options.getFullscreenMode());
    // Video debugging is offered only for development builds.
    if (options.getConfiguration() == core_enums::BuildConfiguration::Development)
        parameters << makeVideoDebugParameter(options.getVideoDebug());
    return parameters;
}

bool containsValidVrMode(const QList<VRMode> &modes)
{
    // Only these three modes start a headset; any other value in the list does not count.
    return modes.contains(VRMode::OpenVR) || modes.contains(VRMode::Varjo) || modes.contains(VRMode::OpenXR);
}

LauncherParameter makeVrModeParameter(const QList<VRMode> &modes)
{
    KORVANE_ASSERT_MSG(containsValidVrMode(modes), "contains_valid_vrmode(modes)");
    const struct
    {
        VRMode mode;
        const char *text;
        const char *app;
    } known[] = {{VRMode::OpenVR, "OpenVR", "openvr"}, {VRMode::Varjo, "Varjo", "varjo"},
                 {VRMode::OpenXR, "OpenXR", "openxr"}};
    // Item 0 is "Disabled" and adds no arguments.
    QVector<LauncherParameter::Item> items{{translated(QT_TRANSLATE_NOOP("BuildTool", "Disabled")), {}}};
    for (const auto &entry : known) {
        if (modes.contains(entry.mode))
            items.append({QLatin1String(entry.text), {QStringLiteral("-vr_app"), QLatin1String(entry.app)}});
    }
    // Index 1 preselects the first listed headset mode, which the precondition guarantees exists.
    return choice(translated(QT_TRANSLATE_NOOP("BuildTool", "VR Mode")), items, 1);
}

LauncherParameter makeResolutionParameter(const QVector<Resolution> &resolutions, int selected,
                                          bool fullscreen_enabled)
{
    KORVANE_ASSERT_MSG(!resolutions.isEmpty(), "!list.empty()");
    QVector<LauncherParameter::Item> items;
    for (const Resolution &resolution : resolutions) {
        KORVANE_ASSERT_MSG(resolution.isValid(), "isValid()");
        QStringList args;
        if (fullscreen_enabled)
            args << QStringLiteral("-main_window_fullscreen_display_mode") << QStringLiteral("1");
        args << QStringLiteral("-main_window_size") << QString::number(resolution.size().width())
             << QString::number(resolution.size().height());
        // For example 1920x1080 with aspect 16:9 is shown as "1920x1080 [16:9]".
        items.append({QStringLiteral("%1x%2 [%3:%4]")
                          .arg(resolution.size().width())
                          .arg(resolution.size().height())
                          .arg(resolution.aspect().width())
                          .arg(resolution.aspect().height()),
                      args});
    }
    return choice(translated(QT_TRANSLATE_NOOP("BuildTool", "Resolution")), items, selected);
}

LauncherParameter makeFullscreenParameter(FullscreenMode mode)
{
    const auto args = [](const char *borders, const char *fullscreen) {
        return QStringList{QStringLiteral("-main_window_borders"), QLatin1String(borders),
                           QStringLiteral("-main_window_fullscreen"), QLatin1String(fullscreen)};
    };
    // Rows are indexed by FullscreenMode value in the loop below, so their order follows the
    // enum's values.
    const QStringList mode_args[] = {args("1", "0"), args("1", "1"), args("0", "0")};
    QVector<LauncherParameter::Item> items;
    for (int value = 0; value < static_cast<int>(FullscreenMode::SIZE); ++value) {
        const char *key = QtEnumUtility::toString(static_cast<FullscreenMode>(value));
        // The label is the enum value's name in title case.
        items.append({QString::fromUtf8(Korvane::String::title(key).get()), mode_args[value]});
    }
    return choice(translated(QT_TRANSLATE_NOOP("BuildTool", "Fullscreen")), items, valueIndex(mode));
}

LauncherParameter makeVideoDebugParameter(VideoDebug mode)
{
    QVector<LauncherParameter::Item> items;
    for (int value = 0; value < static_cast<int>(VideoDebug::SIZE); ++value) {
        // Each item passes its own numeric value: value 2 adds "-video_debug 2".
        items.append({QLatin1String(QtEnumUtility::toString(static_cast<VideoDebug>(value))),
                      {QStringLiteral("-video_debug"), QString::number(value)}});
    }
    return choice(translated(QT_TRANSLATE_NOOP("BuildTool", "Video Debug")), items, valueIndex(mode));
}

} // namespace build

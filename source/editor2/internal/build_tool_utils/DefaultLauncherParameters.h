#pragma once

#include <launcher_utils/BuildEnums.h>
#include <launcher_utils/LauncherSettings.h>

#include <korvane/KorvaneGUID.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The command line every launcher of a build starts the project with: the fixed arguments
// (video and sound back ends, the start world, the way to the build's data folder, the user's
// own arguments) and the choices the GUI launcher offers (the user's parameters first, then VR
// mode, resolution, fullscreen mode and, for development builds, video debugging).

namespace build {

class Resolution;
class UserOptions;
struct PipelinePaths;

LauncherCommandLine makeLauncherCommandLine(const UserOptions &options, const PipelinePaths &paths);

QStringList makeLauncherArguments(core_enums::VideoAPI video_api, const Korvane::KGUID &start_world,
                                  const QString &extra_arguments, const PipelinePaths &paths);
QVector<LauncherParameter> makeLauncherParameters(const UserOptions &options);

// 'world_load "<world path without extension>"'; empty for no world, an unknown one or one
// known only by its GUID.
QString makeWorldLoadCommand(const Korvane::KGUID &start_world);
// From the build's binary folder to its data folder: "../data/" for the default folders.
QString makeDataPath(const PipelinePaths &paths);

// Whether the list holds a mode that starts a headset.
bool containsValidVrMode(const QList<core_enums::VRMode> &modes);
// The list must hold a valid mode.
LauncherParameter makeVrModeParameter(const QList<core_enums::VRMode> &modes);
// The list must not be empty and hold only valid resolutions.
LauncherParameter makeResolutionParameter(const QVector<Resolution> &resolutions, int selected,
                                          bool fullscreen_enabled);
LauncherParameter makeFullscreenParameter(core_enums::FullscreenMode mode);
LauncherParameter makeVideoDebugParameter(core_enums::VideoDebug mode);

} // namespace build

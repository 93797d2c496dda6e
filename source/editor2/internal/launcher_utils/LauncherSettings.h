#pragma once

#include <launcher_utils/BuildEnums.h>
#include <launcher_utils/LauncherParameter.h>

#include <QString>
#include <QStringList>
#include <QVector>

namespace build {

// What a launcher runs the built application with: fixed arguments, then the parameters whose
// chosen items add more.
struct LauncherCommandLine
{
    QStringList args;
    QVector<LauncherParameter> params;
};

// The GUI launcher's settings file: the build's name, configuration and edition, which binary it
// starts by default, where the executables and images lie (relative to the build folder) and the
// command line.
struct LauncherSettings
{
    LauncherSettings() = default;
    LauncherSettings(core_enums::BuildConfiguration build, core_enums::Binary binary, QString name,
                     core_enums::SDKEdition sdk_edition, QString release, QString dev, QString debug,
                     QString banner, QString app_icon, LauncherCommandLine cmd);

    QString name;
    QString release;
    QString dev;
    QString debug;
    QString banner;
    QString app_icon;
    LauncherCommandLine cmd;
    core_enums::Binary binary = core_enums::Binary::Release;
    core_enums::SDKEdition sdk_edition = core_enums::SDKEdition::Unknown;
    core_enums::BuildConfiguration build = core_enums::BuildConfiguration::Release;
    bool show = true;
};

} // namespace build

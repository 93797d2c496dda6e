/*
 * Builds launcher settings from given values, moving each text and the command line into place.
 */
#include "LauncherSettings.h"

namespace build {

// show is not a parameter and keeps its default, true.
LauncherSettings::LauncherSettings(core_enums::BuildConfiguration build, core_enums::Binary binary, QString name,
                                   core_enums::SDKEdition sdk_edition, QString release, QString dev, QString debug,
                                   QString banner, QString app_icon, LauncherCommandLine cmd)
    : name(std::move(name))
    , release(std::move(release))
    , dev(std::move(dev))
    , debug(std::move(debug))
    , banner(std::move(banner))
    , app_icon(std::move(app_icon))
    , cmd(std::move(cmd))
    , binary(binary)
    , sdk_edition(sdk_edition)
    , build(build)
{
}

} // namespace build

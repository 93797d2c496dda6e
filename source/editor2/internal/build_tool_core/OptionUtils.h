#pragma once

#include <build_tool_core/UserOptions.h>
#include <launcher_utils/BuildEnums.h>

#include <korvane/KorvaneGUID.h>

#include <QString>

// The rules that keep the user's build options consistent with the running engine and the
// project: repairing loaded options, the per-build copy, its validation before a build starts
// and the choice of main executables a build ships. Stateless.

namespace build {

class EngineInfo;
class ProjectOptions;

// Which main executables a build ships. (A flag and a function cannot share the name
// "release", hence the "for" of the named constructors.)
struct SelectedBinaries
{
    bool release = false;
    bool dev = false;
    bool debug = false;

    static SelectedBinaries forRelease();
    // At least one of the two (hard assertion).
    static SelectedBinaries forDevelopment(bool dev, bool debug);
};

namespace OptionUtils {

// The start world named by the project's default world: a GUID path as it is, otherwise a name
// or path resolved in the data folder with ".world" added when missing; the empty GUID for an
// empty text.
Korvane::KGUID findStartWorld(const QString &default_world);

// Makes loaded or seeded options fit the engine: without a valid SDK the engine's own
// configuration and binary; a video API the target system offers; a selected resolution inside
// the list; no VR mode Linux lacks; the engine's precision.
void fixUserOptions(const EngineInfo &engine_info, const ProjectOptions *project_options, UserOptions &user_options);

// The copy of the options one build uses: no video debugging in Release, and the video API the
// editor renders with rather than the stored choice.
UserOptions makeBuildOptions(const UserOptions &options);

// The name of the build's own subfolder: the project name made a valid file name. Empty when
// nothing but dots and blanks would be left, since such a folder would be the chosen folder
// itself or its parent (Windows drops trailing dots and blanks from names).
QString projectFolderName(const QString &project_name);
// Moves the build into the project's subfolder of the chosen build folder when both are set
// and the name gives a folder name; validate refuses a name that does not.
void addProjectSubfolder(UserOptions &build_options);

// Whether a build of `options` (already moved into its subfolder) may start; on failure the
// title and the message to show, translated, in the order of the checks: project name, build
// folder, folders the build folder must keep clear of, configuration against binary, the
// engine's own binaries without an SDK, then (unless the C# component system builds the
// executable) the main executables.
bool validate(const UserOptions &options, const EngineInfo &engine_info, const ProjectOptions *project_options,
              bool cs_initialized, QString &title, QString &message);

// Release ships the release executable only; Development ships development and debug with a
// valid SDK, otherwise the one of the engine's own binary.
SelectedBinaries selectBinaries(core_enums::BuildConfiguration configuration, core_enums::Binary binary,
                                bool sdk_valid);

} // namespace OptionUtils

} // namespace build

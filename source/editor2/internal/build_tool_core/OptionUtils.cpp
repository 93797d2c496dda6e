/*
 * Repairs, copies and validates a build's user options against the running engine and the project.
 * validate runs findProblem, whose checks stop at the first failure and return a translated
 * message; the main-executable check runs last and uses selectBinaries to decide which executable
 * paths must exist. fixUserOptions rewrites options in place, while makeBuildOptions works on a
 * copy. projectFolderName is shared by addProjectSubfolder and findProblem, so a name that
 * addProjectSubfolder has to leave out is the same name findProblem refuses.
 */
#include "OptionUtils.h"

#include <build_tool_core/BuildFolderGuard.h>
#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/PathRules.h>
#include <build_tool_core/ProjectOptions.h>
#include <launcher_utils/QtEnumUtility.h>

#include <editor_core/fs/PathUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneString.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QVector>

#include <algorithm>
#include <optional>

namespace build {

namespace {

using core_enums::Binary;
using core_enums::BuildConfiguration;
using core_enums::System;
using core_enums::VideoAPI;
using core_enums::VideoDebug;
using core_enums::VRMode;

// Appended by findStartWorld to a name or path that doesn't already end with it.
const char *const WorldExtension = ".world";

// Texts are marked where they stand (QT_TRANSLATE_NOOP) so that the translation tools find them.
QString translated(const char *text)
{
    // The context must match the one given to every QT_TRANSLATE_NOOP here; otherwise Qt finds no
    // translation and returns the English text unchanged.
    return QCoreApplication::translate("BuildTool", text);
}

// Static lists, so the returned reference stays valid for the program's life. Every system other
// than Linux gets the Windows list. Auto is in both lists, and fixUserOptions relies on that for
// its fallback.
const QVector<VideoAPI> &allowedVideoAPIs(System system)
{
    static const QVector<VideoAPI> windows_apis = {VideoAPI::Auto, VideoAPI::DX11, VideoAPI::DX12, VideoAPI::Vulkan};
    static const QVector<VideoAPI> linux_apis = {VideoAPI::Auto, VideoAPI::Vulkan};
    return system == System::Linux ? linux_apis : windows_apis;
}

bool isAllowed(VideoAPI api, System system)
{
    const QVector<VideoAPI> &allowed = allowedVideoAPIs(system);
    return std::find(allowed.cbegin(), allowed.cend(), api) != allowed.cend();
}

// Maps the renderer's API id to the option enum. Every other id, Direct3D 11 included, maps to
// Auto, so makeBuildOptions never picks DX11 from the editor's renderer.
VideoAPI videoAPIOfRender(int api)
{
    switch (api) {
    case Korvane::Render::API_DIRECT3D12:
        return VideoAPI::DX12;
    case Korvane::Render::API_VULKAN:
        return VideoAPI::Vulkan;
    default:
        return VideoAPI::Auto;
    }
}

template <typename E>
QString keyName(E value)
{
    // The enumerator's name, used untranslated inside the SDK messages of findProblem.
    return QString::fromLatin1(QtEnumUtility::toString(value));
}

// The first main executable of the build that is missing, as the message to show.
std::optional<QString> checkMainExecutables(const UserOptions &options, bool sdk_valid)
{
    // This is the same selection PipelineCreator::create makes, so the checked paths follow the
    // executables the build ships.
    const SelectedBinaries selected
        = OptionUtils::selectBinaries(options.getConfiguration(), options.getBinary(), sdk_valid);
    // Pairs a path with the configuration name shown in the message; the label itself is not
    // translated.
    struct Check
    {
        QString path;
        QLatin1String label;
    };
    QVector<Check> checks;
    // Checks are appended as Release, Development, Debug. With a valid SDK in Development both dev
    // and debug are checked, and a missing development executable is reported before the debug
    // one.
    if (selected.release)
        checks.append({options.getReleaseMainPath(), QLatin1String("Release")});
    if (selected.dev)
        checks.append({options.getDevMainPath(), QLatin1String("Development")});
    if (selected.debug)
        checks.append({options.getDebugMainPath(), QLatin1String("Debug")});
    // Reached only when selectBinaries set no flag; the message marks that case as an internal
    // error.
    if (checks.isEmpty())
        return translated(QT_TRANSLATE_NOOP("BuildTool", "[Internal error] There is no any application file."));
    for (const Check &check : checks) {
        // An empty path and a path to a folder or to nothing both fail. Only an existing regular
        // file passes, and QFileInfo::isFile follows symbolic links.
        if (!check.path.isEmpty() && QFileInfo(check.path).isFile())
            continue;
        // An empty path gets its own text, since there would be nothing to show in %1.
        const QString reason
            = check.path.isEmpty()
                  ? translated(QT_TRANSLATE_NOOP("BuildTool", "The application file is empty."))
                  : translated(QT_TRANSLATE_NOOP("BuildTool", "The application file doesn't exist (%1)."))
                        .arg(check.path);
        // Returns on the first failing executable, so the user sees one problem at a time. E.g.
        // Development with an empty dev path gives "The application file is empty.\nPlease set a
        // valid executable file (Development)."
        return translated(QT_TRANSLATE_NOOP("BuildTool", "%1\nPlease set a valid executable file (%2)."))
            .arg(reason, check.label);
    }
    return std::nullopt;
}

// The checks run in a fixed order and stop at the first failure. By the time the output path is
// normalised and handed to BuildFolderGuard, it is known to be non-empty.
std::optional<QString> findProblem(const UserOptions &options, const EngineInfo &engine_info,
                                   const ProjectOptions *project_options, bool cs_initialized)
{
    if (options.getProjectName().isEmpty())
        return translated(QT_TRANSLATE_NOOP("BuildTool", "Please set the Project Name."));
    // Catches project names whose converted form holds nothing but dots and blanks.
    // addProjectSubfolder leaves such a name out, so without this check the build would go
    // straight into the chosen folder.
    if (OptionUtils::projectFolderName(options.getProjectName()).isEmpty())
        return translated(QT_TRANSLATE_NOOP(
            "BuildTool", "The Project Name cannot be used as a folder name.\nPlease set another Project Name."));
    if (options.getOutputPath().isEmpty())
        return translated(QT_TRANSLATE_NOOP("BuildTool", "Please set the Build Folder."));
    // normalizePath ends the output path in "/", and the data folder ends in "/" too (makePaths
    // asserts it), so the prefix test works per folder. E.g. with data "/p/data/", "/p/data/out"
    // becomes "/p/data/out/" and is refused, while "/p/database/" is not.
    if (normalizePath(options.getOutputPath()).startsWith(engine_info.getDataDirPath())) {
        return translated(QT_TRANSLATE_NOOP(
            "BuildTool", "Build Folder cannot be set to the current data directory, or any of its subdirectories.\n"
                         "Please choose another location."));
    }
    // BuildFolderGuard gets the raw path, and its message is returned unchanged.
    if (std::optional<QString> refused = BuildFolderGuard(engine_info, project_options).check(options.getOutputPath()))
        return refused;

    const BuildConfiguration configuration = options.getConfiguration();
    const Binary binary = options.getBinary();
    // Release needs Release binaries and Development refuses them. Debug and Development binaries
    // are left to the SDK checks below.
    if (configuration == BuildConfiguration::Release && binary != Binary::Release)
        return translated(
            QT_TRANSLATE_NOOP("BuildTool", "[Build Tool] The Release configuration can use only Release binaries."));
    if (configuration == BuildConfiguration::Development && binary == Binary::Release)
        return translated(QT_TRANSLATE_NOOP(
            "BuildTool", "[Build Tool] The Development configuration can use Debug or Development binaries."));

    // Without a valid SDK only the running engine's binaries exist, so the requested binary and
    // configuration must equal the engine's. This is the same rule fixUserOptions enforces by
    // overwriting.
    const bool sdk_valid = ProjectOptions::hasValidSdk(project_options);
    if (!sdk_valid && binary != engine_info.getBinary()) {
        return translated(
                   QT_TRANSLATE_NOOP(
                       "BuildTool", "SDK is not available and the requested binary (%1) is not equal to current (%2)."))
            .arg(keyName(binary), keyName(engine_info.getBinary()));
    }
    if (!sdk_valid && configuration != engine_info.getConfiguration()) {
        return translated(QT_TRANSLATE_NOOP(
                             "BuildTool",
                             "SDK is not available and the requested configuration (%1) is not equal to current (%2)."))
            .arg(keyName(configuration), keyName(engine_info.getConfiguration()));
    }
    // The C# component system builds the project's own executable.
    if (cs_initialized)
        return std::nullopt;
    // Reached only when the C# component system is off; sdk_valid decides whether Development
    // checks one executable or both.
    return checkMainExecutables(options, sdk_valid);
}

} // namespace

SelectedBinaries SelectedBinaries::forRelease()
{
    // Only release is set; dev and debug keep their false defaults.
    SelectedBinaries result;
    result.release = true;
    return result;
}

SelectedBinaries SelectedBinaries::forDevelopment(bool dev, bool debug)
{
    // An all-false selection would ship no main executable; checkMainExecutables reports that case
    // as an internal error.
    KORVANE_ASSERT(dev || debug);
    SelectedBinaries result;
    result.dev = dev;
    result.debug = debug;
    return result;
}

namespace OptionUtils {

Korvane::KGUID findStartWorld(const QString &default_world)
{
    // Empty text yields a default-constructed GUID without touching the file system.
    if (default_world.isEmpty())
        return Korvane::KGUID();
    QByteArray path = default_world.toUtf8();
    // A GUID path goes to getGUID as it is. Anything else first gets ".world" appended unless it
    // is already there, and is then resolved, e.g. "levels/forest" becomes "levels/forest.world"
    // before resolution.
    if (!Korvane::FileSystem::isGUIDPath(path.constData())) {
        if (!Korvane::String::endsWith(path.constData(), WorldExtension, false))
            path += WorldExtension;
        // The .get() pointer is read while the returned temporary lives; QByteArray copies the
        // text before the statement ends.
        path = QByteArray(Korvane::FileSystem::resolvePartialVirtualPath(path.constData()).get());
    }
    return Korvane::FileSystem::getGUID(path.constData());
}

// Each repair runs in turn on user_options. Only the video API repair reads another option, the
// system, and this function never changes the system.
void fixUserOptions(const EngineInfo &engine_info, const ProjectOptions *project_options, UserOptions &user_options)
{
    // Without an SDK a build can only ship the running engine's own binaries.
    if (!ProjectOptions::hasValidSdk(project_options)) {
        user_options.setConfiguration(engine_info.getConfiguration());
        user_options.setBinary(engine_info.getBinary());
    }

    // The API is reset to Auto, which both lists hold, so the assertion below holds after this
    // line.
    if (!isAllowed(user_options.getVideoAPI(), user_options.getSystem()))
        user_options.setVideoAPI(VideoAPI::Auto);
    const QVector<VideoAPI> &allowed = allowedVideoAPIs(user_options.getSystem());
    const auto it_begin = allowed.cbegin();
    const auto it_end = allowed.cend();
    KORVANE_ASSERT(std::find(it_begin, it_end, user_options.getVideoAPI()) != it_end);

    // E.g. with three resolutions, a selection of 5 or -1 becomes 0; an empty list gets -1
    // whatever was selected.
    const int resolutions = user_options.getResolutions().size();
    const int selected = user_options.getSelectedResolution();
    if (resolutions == 0)
        user_options.setSelectedResolution(-1);
    else if (selected < 0 || selected >= resolutions)
        user_options.setSelectedResolution(0);

    KORVANE_ASSERT(!user_options.getVRModes().contains(VRMode::Disabled));
    // Linux builds drop Varjo and OpenXR and keep any other modes in their order; removeAll also
    // clears duplicates of those two.
    if (user_options.getSystem() == System::Linux) {
        QList<VRMode> modes = user_options.getVRModes();
        modes.removeAll(VRMode::Varjo);
        modes.removeAll(VRMode::OpenXR);
        user_options.setVRModes(modes);
    }

    // Precision is never kept from the user's choice; it always follows the running engine, SDK or
    // not.
    user_options.setPrecision(engine_info.getPrecision());
}

UserOptions makeBuildOptions(const UserOptions &options)
{
    // Works on a copy, so the caller's options keep their stored video API and video debug
    // setting.
    UserOptions result(options);
    if (result.getConfiguration() == BuildConfiguration::Release)
        result.setVideoDebug(VideoDebug::Disabled);
    // The build runs with the API the editor renders with, unless its system has no such API.
    const VideoAPI api = videoAPIOfRender(Korvane::Render::getAPI());
    // E.g. an editor rendering with Direct3D 12 and building for Linux: DX12 is not in the Linux
    // list, so the build gets Auto.
    result.setVideoAPI(isAllowed(api, result.getSystem()) ? api : VideoAPI::Auto);
    return result;
}

QString projectFolderName(const QString &project_name)
{
    // The conversion puts a stand-in name in place of "", "." and ".."; the sentinel keeps it
    // from doing so, so that the name's own remains can be judged.
    const QChar sentinel = QLatin1Char('x');
    // chopped(1) removes the sentinel's place again, so the conversion sees the name followed by
    // an ordinary character.
    const QString remains = core::convertToValidFileName(project_name + sentinel, QString()).chopped(1);
    QString significant = remains;
    // Only dots and blanks are stripped for the test; the returned name keeps them. A remainder
    // such as " . ." leaves nothing significant, so the result is empty, while "v1.0" keeps its
    // dot in the returned name.
    significant.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    return significant.isEmpty() ? QString() : remains;
}

void addProjectSubfolder(UserOptions &build_options)
{
    const QString folder_name = projectFolderName(build_options.getProjectName());
    // An empty path or an unusable name leaves the options untouched; validate then reports the
    // empty folder or the name.
    if (build_options.getOutputPath().isEmpty() || folder_name.isEmpty())
        return;
    // The output path is normalised before the name is appended, so exactly one "/" separates
    // them, and normalised again so the result ends in "/". E.g. "/home/u/builds" and "Forest"
    // give "/home/u/builds/Forest/".
    build_options.setOutputPath(normalizePath(normalizePath(build_options.getOutputPath()) + folder_name));
}

bool validate(const UserOptions &options, const EngineInfo &engine_info, const ProjectOptions *project_options,
              bool cs_initialized, QString &title, QString &message)
{
    // On success, title and message are left untouched.
    const std::optional<QString> problem = findProblem(options, engine_info, project_options, cs_initialized);
    if (!problem)
        return true;
    title = translated(QT_TRANSLATE_NOOP("BuildTool", "Error"));
    message = *problem;
    return false;
}

// E.g. Development with a Debug binary and no SDK gives dev false and debug true; the same with an
// SDK gives both true; Release gives release only, whatever the binary.
SelectedBinaries selectBinaries(BuildConfiguration configuration, Binary binary, bool sdk_valid)
{
    if (configuration == BuildConfiguration::Release) {
        // Without an SDK, Release must come with Release binaries; findProblem refuses any other
        // pair before this is reached.
        KORVANE_ASSERT(sdk_valid || (binary == Binary::Release));
        return SelectedBinaries::forRelease();
    }
    if (sdk_valid)
        return SelectedBinaries::forDevelopment(true, true);
    // A Release binary under Development would give both flags false and fail forDevelopment's
    // assertion; findProblem refuses that pair first.
    return SelectedBinaries::forDevelopment(binary == Binary::Development, binary == Binary::Debug);
}

} // namespace OptionUtils

} // namespace build

/*
 * Tests the build tool's option helpers. Layout builds on disk every folder that build-folder
 * validation compares against, and fillValid sets options that pass every check. A table of cases
 * each changes those options and names the message of the first check that fails. The remaining
 * tests cover project folder names, the project subfolder, binary selection and its assertions,
 * fixUserOptions, makeBuildOptions, and finding the start world in a running Showcase sample.
 */
#include <build_tool_core/OptionUtils.h>

#include <build_tool_core/DiskPath.h>
#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/ProjectOptions.h>
#include <build_tool_core/UserOptions.h>

#include "BuildModelTestSupport.h"

#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/RenderAPI.h>

#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using build::EngineInfo;
using build::ProjectOptions;
using build::Resolution;
using build::SelectedBinaries;
using build::UserOptions;
using namespace build::core_enums;
namespace OptionUtils = build::OptionUtils;
using buildtest::writeFile;

namespace {

// Shared by the cases whose build folder is the data folder or lies inside it.
const char *const DataFolderMessage
    = "Build Folder cannot be set to the current data directory, or any of its subdirectories.\nPlease choose another "
      "location.";

// The message of a guarded folder that refuses a build folder equal to it, inside it or holding
// it. folder names the kind and path gives the location as the check prints it. For example,
// guarded("project directory", "work/project") names the project path without a trailing slash.
QString guardMessage(const char *folder, const QString &path)
{
    return QStringLiteral("Build Folder cannot be set to the %1 (%2), any of its subdirectories, or a directory that "
                          "contains it.\nPlease choose another location.")
        .arg(QLatin1String(folder), path);
}

// Every folder a validation looks at, made on the disk: the project with its data, an editor
// installed elsewhere with its cache, an SDK, a home folder, the user's builds folder and the
// main executables.
class Layout
{
public:
    // HOME is saved first and then pointed at the layout's home folder, so the home check sees
    // that folder. The destructor restores it.
    Layout()
        : old_home_(qgetenv("HOME"))
    {
        for (const char *folder : {"work/project/data/levels", "editor/bin", "editor/cache", "home", "builds"})
            EXPECT_TRUE(QDir().mkpath(path(folder)));
        QStringList libraries;
        // Float engine libraries for Development and Debug go in both bin and bin/development; no
        // Release library is made.
        for (const Binary binary : {Binary::Development, Binary::Debug})
            libraries.append(buildtest::engineLibrary(EngineInfo::EditorSystem, binary, Precision::Float));
        sdk_ = buildtest::makeSdk(root_, libraries, libraries);
        for (const char *file : {"exe/Forest_x64", "exe/Forest_x64d", "exe/Forest_release"})
            writeFile(path(file));
        qputenv("HOME", path("home").toUtf8());
    }

    ~Layout() { qputenv("HOME", old_home_); }

    QString path(const char *relative) const { return root_.filePath(QLatin1String(relative)); }
    const QString &sdk() const { return sdk_; }

    EngineInfo engineInfo(Binary binary, const QString &data_dir) const
    {
        // Double precision on the editor's own system. The caller picks the data folder, and one
        // test passes an empty one.
        return EngineInfo(binary, Precision::Double, EngineInfo::EditorSystem, path("editor/bin/"), data_dir,
                          path("editor/cache/"), path("editor/cache/korvane.cache"), path("editor/cache/editor.cache"));
    }

    ProjectOptions project(bool with_sdk) const
    {
        // An empty SDK path leaves the project without a usable SDK.
        const QJsonObject sdk{{"path", with_sdk ? sdk_ : QString()}, {"edition", "vellor"}};
        return ProjectOptions::fromJson(QJsonDocument(QJsonObject{{"sdk", sdk}}));
    }

    // Options that pass every check: a Development build of the engine's own binaries.
    void fillValid(UserOptions &options) const
    {
        options.setProjectName("Forest");
        options.setOutputPath(path("builds/Forest/"));
        options.setConfiguration(BuildConfiguration::Development);
        options.setBinary(Binary::Development);
        options.setReleaseMainPath(path("exe/Forest_release"));
        options.setDevMainPath(path("exe/Forest_x64"));
        options.setDebugMainPath(path("exe/Forest_x64d"));
    }

private:
    QTemporaryDir root_;
    QString sdk_;
    QByteArray old_home_;
};

// One row of the validation table. The defaults give a project with an SDK, no C# and a
// Development engine.
struct ValidationCase
{
    const char *name;
    // Changes the valid options (and may add to the layout on the disk).
    std::function<void(const Layout &, UserOptions &)> change;
    // The message, or nothing when the options pass.
    std::function<std::optional<QString>(const Layout &)> expected;
    // Whether the project's SDK path is set.
    bool with_sdk = true;
    // Passed to validate; a row with it set expects the executable checks to be skipped.
    bool cs_initialized = false;
    // The running engine's binary, which is what a build without an SDK may use.
    Binary engine_binary = Binary::Development;
};

std::optional<QString> passes(const Layout &)
{
    return std::nullopt;
}

// expected must be a callable taking the layout, so the fixed text is wrapped in one.
auto message(const char *text)
{
    return [text](const Layout &) -> std::optional<QString> { return QString::fromUtf8(text); };
}

// The path is joined to the layout root only when the case runs, because each run has its own
// temporary root.
auto outputPath(const char *relative)
{
    return [relative](const Layout &layout, UserOptions &options) { options.setOutputPath(layout.path(relative)); };
}

// Like outputPath, the guarded folder's path is made from the layout of the run.
auto guarded(const char *folder, const char *relative)
{
    return [folder, relative](const Layout &layout) -> std::optional<QString> {
        return guardMessage(folder, layout.path(relative));
    };
}

std::optional<QString> homeRefused(const Layout &layout)
{
    return QStringLiteral("Build Folder cannot be set to the home directory (%1) or a directory that contains it.\n"
                          "Please choose another location.")
        .arg(layout.path("home"));
}

// The path in the message is resolved the same way the build folder is, so it matches however the
// running system lays out these folders.
auto systemRefused(const char *folder)
{
    return [folder](const Layout &) -> std::optional<QString> {
        return QStringLiteral("Build Folder cannot be set to a folder of the operating system (%1).\nPlease choose "
                              "another location.")
            .arg(build::resolveDiskPath(QLatin1String(folder)));
    };
}

void link(const Layout &layout, const char *target, const char *name)
{
    ASSERT_TRUE(QFile::link(layout.path(target), layout.path(name)));
}

// Built once and kept, so the parameter generator can take the cases by reference.
const std::vector<ValidationCase> &validationCases()
{
    static const std::vector<ValidationCase> cases = {
        {"ValidOptions", [](const Layout &, UserOptions &) {}, passes},
        {"NoProjectName", [](const Layout &, UserOptions &o) { o.setProjectName(""); },
         message("Please set the Project Name.")},
        {"NoProjectNameAndNoFolder",
         [](const Layout &, UserOptions &o) {
             // With both missing, the name check runs first and gives its message.
             o.setProjectName("");
             o.setOutputPath("");
         },
         message("Please set the Project Name.")},
        {"NameOfDots", [](const Layout &, UserOptions &o) { o.setProjectName(".."); },
         message("The Project Name cannot be used as a folder name.\nPlease set another Project Name.")},
        {"NameOfRemovedCharacters", [](const Layout &, UserOptions &o) { o.setProjectName("/:*"); },
         message("The Project Name cannot be used as a folder name.\nPlease set another Project Name.")},
        {"NoBuildFolder", [](const Layout &, UserOptions &o) { o.setOutputPath(""); },
         message("Please set the Build Folder.")},
        {"DataFolder", outputPath("work/project/data"), message(DataFolderMessage)},
        {"InsideDataFolder", outputPath("work/project/data/levels/../out"), message(DataFolderMessage)},
        // The data folder's own check compares the text; a sibling or another letter case of it
        // still lies in the project folder.
        {"DataFolderInOtherLetterCase", outputPath("work/project/DATA"), guarded("project directory", "work/project")},
        {"BesideDataFolderWithItsNameAsPrefix", outputPath("work/project/data2"),
         guarded("project directory", "work/project")},
        {"BackslashBelowDataFolder", outputPath("work/project/data\\out"),
         guarded("project directory", "work/project")},
        {"ProjectFolder", outputPath("work/project/"), guarded("project directory", "work/project")},
        {"FolderHoldingTheProject", outputPath("work"), guarded("project directory", "work/project")},
        {"InsideProjectFolder", outputPath("work/project/builds"), guarded("project directory", "work/project")},
        {"ApplicationFolder", outputPath("editor/bin"), guarded("editor's application directory", "editor/bin/")},
        {"FolderHoldingTheApplication", outputPath("editor"), guarded("editor's application directory", "editor/bin/")},
        {"InsideCacheFolder", outputPath("editor/cache/builds"), guarded("editor's cache directory", "editor/cache/")},
        {"InsideSdk", outputPath("sdk/bin/out"), guarded("SDK directory", "sdk")},
        {"LinkIntoDataFolder",
         [](const Layout &l, UserOptions &o) {
             // The link resolves into the data folder, so the guard that names the data folder
             // with a trailing slash refuses it, rather than the text check that gives
             // DataFolderMessage.
             link(l, "work/project/data", "data_link");
             o.setOutputPath(l.path("data_link/out"));
         },
         guarded("current data directory", "work/project/data/")},
        {"BuildFolderThroughLinkedParent",
         [](const Layout &l, UserOptions &o) {
             // A link to the project inside the builds folder makes the build folder resolve into
             // the project.
             link(l, "work/project", "builds/project_link");
             o.setOutputPath(l.path("builds/project_link/Forest/"));
         },
         guarded("project directory", "work/project")},
        {"DanglingLinkIntoProject",
         [](const Layout &l, UserOptions &o) {
             // The link's target does not exist yet, but the folder still resolves into the
             // project.
             link(l, "work/project/not_yet", "builds/later");
             o.setOutputPath(l.path("builds/later/Forest"));
         },
         guarded("project directory", "work/project")},
        {"HomeFolder", outputPath("home"), homeRefused},
        {"FolderHoldingTheHomeFolder", outputPath("."), homeRefused},
        {"InsideHomeFolder", outputPath("home/builds/Forest"), passes},
        {"SystemFolder", [](const Layout &, UserOptions &o) { o.setOutputPath("/usr"); }, systemRefused("/usr")},
        {"SystemFolderOtherSpelling", [](const Layout &, UserOptions &o) { o.setOutputPath("//usr/lib/../"); },
         systemRefused("/usr")},
        // "/bin" may be a link into "/usr": the folder the link leads to is refused as the link.
        {"SystemFolderThroughItsLink", [](const Layout &, UserOptions &o) { o.setOutputPath("/bin/"); },
         systemRefused("/bin")},
        {"BelowSystemFolder", [](const Layout &, UserOptions &o) { o.setOutputPath("/usr/local/games/x"); }, passes},
        {"FileSystemRoot", [](const Layout &, UserOptions &o) { o.setOutputPath("/"); },
         message("Build Folder cannot be set to a file system root (/).\nPlease choose another location.")},
        {"ReleaseConfigurationWithDebugBinary",
         [](const Layout &, UserOptions &o) {
             // Release with a Debug binary fails the configuration rule before any executable is
             // looked at.
             o.setConfiguration(BuildConfiguration::Release);
             o.setBinary(Binary::Debug);
         },
         message("[Build Tool] The Release configuration can use only Release binaries.")},
        {"DevelopmentConfigurationWithReleaseBinary",
         [](const Layout &, UserOptions &o) { o.setBinary(Binary::Release); },
         message("[Build Tool] The Development configuration can use Debug or Development binaries.")},
        {"NoSdkAndAnotherBinary", [](const Layout &, UserOptions &o) { o.setBinary(Binary::Debug); },
         message("SDK is not available and the requested binary (Debug) is not equal to current (Development)."),
         false},
        {"NoSdkAndTheEnginesBinary",
         [](const Layout &, UserOptions &o) {
             // Without an SDK, the engine's own Development binary is allowed; only the
             // Development executable stays set.
             o.setReleaseMainPath("");
             o.setDebugMainPath("");
         },
         passes, false},
        {"NoSdkReleaseEngine",
         [](const Layout &, UserOptions &o) {
             // With a Release engine and no SDK, a Release build needs only the release
             // executable.
             o.setConfiguration(BuildConfiguration::Release);
             o.setBinary(Binary::Release);
             o.setDevMainPath("");
             o.setDebugMainPath("");
         },
         passes, false, false, Binary::Release},
        {"CSharpSkipsTheExecutables",
         [](const Layout &, UserOptions &o) {
             // With C# set up, all three executables may be empty.
             o.setReleaseMainPath("");
             o.setDevMainPath("");
             o.setDebugMainPath("");
         },
         passes, true, true},
        {"DevelopmentDoesNotCheckTheReleaseExecutable",
         [](const Layout &, UserOptions &o) { o.setReleaseMainPath(""); }, passes},
        {"MissingDevelopmentExecutable",
         [](const Layout &l, UserOptions &o) { o.setDevMainPath(l.path("exe/missing")); },
         [](const Layout &l) -> std::optional<QString> {
             // A missing file and a folder in its place give the same message.
             return QStringLiteral("The application file doesn't exist (%1).\nPlease set a valid executable file "
                                   "(Development).")
                 .arg(l.path("exe/missing"));
         }},
        {"DevelopmentExecutableIsAFolder", [](const Layout &l, UserOptions &o) { o.setDevMainPath(l.path("exe")); },
         [](const Layout &l) -> std::optional<QString> {
             return QStringLiteral("The application file doesn't exist (%1).\nPlease set a valid executable file "
                                   "(Development).")
                 .arg(l.path("exe"));
         }},
        {"EmptyDebugExecutable", [](const Layout &, UserOptions &o) { o.setDebugMainPath(""); },
         message("The application file is empty.\nPlease set a valid executable file (Debug).")},
        {"EmptyReleaseExecutableInRelease",
         [](const Layout &, UserOptions &o) {
             // A Release build checks the release executable.
             o.setConfiguration(BuildConfiguration::Release);
             o.setBinary(Binary::Release);
             o.setReleaseMainPath("");
         },
         message("The application file is empty.\nPlease set a valid executable file (Release).")},
    };
    return cases;
}

class ValidationTest : public ::testing::TestWithParam<ValidationCase>
{};

// Each run builds a fresh Layout, so links made by one case never reach another. title and text
// start as "untouched" to show that validate writes them only on failure, when title becomes
// "Error".
TEST_P(ValidationTest, Validate_GivesTheFirstFailingChecksMessage)
{
    const ValidationCase &c = GetParam();
    const Layout layout;
    UserOptions options;
    layout.fillValid(options);
    // The change runs after fillValid, so each case differs from the valid options only in what it
    // sets.
    c.change(layout, options);
    const EngineInfo engine_info = layout.engineInfo(c.engine_binary, layout.path("work/project/data/"));
    const ProjectOptions project = layout.project(c.with_sdk);
    QString title = "untouched";
    QString text = "untouched";
    const bool valid = OptionUtils::validate(options, engine_info, &project, c.cs_initialized, title, text);
    const std::optional<QString> expected = c.expected(layout);
    EXPECT_EQ(valid, !expected);
    EXPECT_EQ(title, expected ? "Error" : "untouched");
    EXPECT_EQ(text, expected.value_or("untouched"));
}

// Each test is named after its case, so every case name must be a valid and unique identifier.
INSTANTIATE_TEST_SUITE_P(OptionUtils, ValidationTest, ::testing::ValuesIn(validationCases()),
                         [](const ::testing::TestParamInfo<ValidationCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(OptionUtils, Validate_EmptyDataFolderRefusesEveryBuildFolder)
{
    const Layout layout;
    UserOptions options;
    layout.fillValid(options);
    QString title;
    QString text;
    EXPECT_FALSE(
        OptionUtils::validate(options, layout.engineInfo(Binary::Development, ""), nullptr, true, title, text));
    EXPECT_EQ(text, DataFolderMessage);
}

TEST(OptionUtils, Validate_WithoutProjectUsesTheEnginesBinaries)
{
    const Layout layout;
    UserOptions options;
    layout.fillValid(options);
    QString title;
    QString text;
    const EngineInfo engine_info = layout.engineInfo(Binary::Development, layout.path("work/project/data/"));
    // With no project, validate behaves as if there were no SDK: the engine's Development binary
    // passes and Debug does not.
    EXPECT_TRUE(OptionUtils::validate(options, engine_info, nullptr, false, title, text)) << qPrintable(text);
    options.setBinary(Binary::Debug);
    EXPECT_FALSE(OptionUtils::validate(options, engine_info, nullptr, false, title, text));
    EXPECT_EQ(text, "SDK is not available and the requested binary (Debug) is not equal to current (Development).");
}

TEST(OptionUtils, ProjectFolderName_RefusesNamesThatLeaveNoFolderOfTheirOwn)
{
    const struct
    {
        const char *name;
        const char *folder;
    } cases[] = {{"Forest", "Forest"},
                 {"a/b:c", "abc"},
                 {"a.b", "a.b"},
                 {"..a", "..a"},
                 {"x/../y", "x..y"},
                 {"", ""},
                 {".", ""},
                 {"..", ""},
                 {"...", ""},
                 {" . ", ""},
                 {"/", ""},
                 {"./..", ""},
                 {"?*", ""}};
    // Characters such as / : ? * are removed, so "a/b:c" becomes "abc". A result that is empty or
    // made only of dots and spaces becomes an empty name, as with "./..", which turns into "...".
    for (const auto &c : cases)
        EXPECT_EQ(OptionUtils::projectFolderName(c.name), c.folder) << c.name;
}

TEST(OptionUtils, AddProjectSubfolder_PutsTheBuildInTheProjectsFolder)
{
    const struct
    {
        const char *folder;
        const char *name;
        const char *result;
    } cases[] = {{"/home/u/builds", "Forest", "/home/u/builds/Forest/"},
                 {"/home/u/builds/", "My: Forest", "/home/u/builds/My Forest/"},
                 {"/home/u/builds", "..", "/home/u/builds"},
                 {"/home/u/builds", "", "/home/u/builds"},
                 {"", "Forest", ""}};
    for (const auto &c : cases) {
        UserOptions options;
        options.setOutputPath(c.folder);
        options.setProjectName(c.name);
        // If the name gives no folder, or the output path is empty, the path is left as it was.
        // Otherwise the folder name is appended with a trailing slash, without doubling an
        // existing one.
        OptionUtils::addProjectSubfolder(options);
        EXPECT_EQ(options.getOutputPath(), c.result) << c.folder << " " << c.name;
    }
}

TEST(OptionUtils, SelectBinaries_FollowsConfigurationAndSdk)
{
    const struct
    {
        BuildConfiguration configuration;
        Binary binary;
        bool sdk_valid;
        bool release, dev, debug;
    } cases[] = {
        {BuildConfiguration::Release, Binary::Release, false, true, false, false},
        {BuildConfiguration::Release, Binary::Release, true, true, false, false},
        {BuildConfiguration::Release, Binary::Debug, true, true, false, false},
        {BuildConfiguration::Development, Binary::Development, true, false, true, true},
        {BuildConfiguration::Development, Binary::Release, true, false, true, true},
        {BuildConfiguration::Development, Binary::Development, false, false, true, false},
        {BuildConfiguration::Development, Binary::Debug, false, false, false, true},
    };
    for (const auto &c : cases) {
        // Release always selects only the release binary. Development with a valid SDK selects dev
        // and debug whatever binary was asked for; without an SDK it selects only the one asked
        // for.
        const SelectedBinaries selected = OptionUtils::selectBinaries(c.configuration, c.binary, c.sdk_valid);
        EXPECT_EQ(selected.release, c.release);
        EXPECT_EQ(selected.dev, c.dev);
        EXPECT_EQ(selected.debug, c.debug);
    }
}

TEST(OptionUtilsDeathTest, SelectBinaries_BrokenPreconditionsAreHardAssertions)
{
    // Without an SDK, Release needs a Release binary. Development with a Release binary and no SDK
    // selects neither dev nor debug, which the assertion forbids.
    EXPECT_DEATH(OptionUtils::selectBinaries(BuildConfiguration::Release, Binary::Debug, false),
                 "ASSERTION FAILED: sdk_valid \\|\\| \\(binary == Binary::Release\\)");
    EXPECT_DEATH(OptionUtils::selectBinaries(BuildConfiguration::Development, Binary::Release, false),
                 "ASSERTION FAILED: dev \\|\\| debug");
    EXPECT_DEATH(SelectedBinaries::forDevelopment(false, false), "ASSERTION FAILED: dev \\|\\| debug");
}

EngineInfo engineOf(Binary binary)
{
    // A fixed Windows engine record; only its binary changes between cases.
    return EngineInfo(binary, Precision::Double, System::Windows, "/e/bin/", "/p/data/", "/e/cache/",
                      "/e/cache/korvane.cache", "/e/cache/editor.cache");
}

TEST(OptionUtils, FixUserOptions_WithoutSdkTakesTheEnginesBinaries)
{
    const QTemporaryDir root;
    QStringList libraries;
    for (const Binary binary : {Binary::Development, Binary::Debug})
        libraries.append(buildtest::engineLibrary(EngineInfo::EditorSystem, binary, Precision::Float));
    // An SDK with Development and Debug libraries, which fixUserOptions treats as usable.
    const QJsonObject sdk{{"path", buildtest::makeSdk(root, libraries, libraries)}, {"edition", "vellor"}};
    const ProjectOptions with_sdk = ProjectOptions::fromJson(QJsonDocument(QJsonObject{{"sdk", sdk}}));
    const ProjectOptions without_sdk;
    const struct
    {
        const ProjectOptions *project;
        Binary engine;
        BuildConfiguration configuration;
        Binary binary;
    } cases[] = {{nullptr, Binary::Release, BuildConfiguration::Release, Binary::Release},
                 {nullptr, Binary::Debug, BuildConfiguration::Development, Binary::Debug},
                 {&without_sdk, Binary::Development, BuildConfiguration::Development, Binary::Development},
                 // A valid SDK leaves the user's choice.
                 {&with_sdk, Binary::Release, BuildConfiguration::Development, Binary::Debug}};
    // Every row starts from Development, Debug and Float, and precision always becomes the
    // engine's Double. Without a usable SDK, the engine's binary replaces the user's and the
    // configuration follows it, so a Release engine gives Release.
    for (const auto &c : cases) {
        UserOptions options;
        options.setConfiguration(BuildConfiguration::Development);
        options.setBinary(Binary::Debug);
        options.setPrecision(Precision::Float);
        OptionUtils::fixUserOptions(engineOf(c.engine), c.project, options);
        EXPECT_EQ(options.getConfiguration(), c.configuration);
        EXPECT_EQ(options.getBinary(), c.binary);
        EXPECT_EQ(options.getPrecision(), Precision::Double);
    }
}

TEST(OptionUtils, FixUserOptions_VideoApiMustBeOfferedByTheSystem)
{
    const struct
    {
        System system;
        VideoAPI stored;
        VideoAPI fixed;
    } cases[]
        = {{System::Linux, VideoAPI::DX11, VideoAPI::Auto},      {System::Linux, VideoAPI::DX12, VideoAPI::Auto},
           {System::Linux, VideoAPI::Vulkan, VideoAPI::Vulkan},  {System::Linux, VideoAPI::Auto, VideoAPI::Auto},
           {System::Windows, VideoAPI::DX11, VideoAPI::DX11},    {System::Windows, VideoAPI::DX12, VideoAPI::DX12},
           {System::Windows, VideoAPI::Vulkan, VideoAPI::Vulkan}};
    // On Linux, DX11 and DX12 fall back to Auto while Vulkan and Auto stay. Windows keeps each
    // API.
    for (const auto &c : cases) {
        UserOptions options;
        options.setSystem(c.system);
        options.setVideoAPI(c.stored);
        OptionUtils::fixUserOptions(engineOf(Binary::Release), nullptr, options);
        EXPECT_EQ(options.getVideoAPI(), c.fixed) << int(c.system) << " " << int(c.stored);
    }
}

TEST(OptionUtils, FixUserOptions_SelectedResolutionLiesInTheList)
{
    const QVector<Resolution> three
        = {Resolution(QSize(1280, 720), QSize(16, 9)), Resolution(QSize(1920, 1080), QSize(16, 9)),
           Resolution(QSize(800, 600), QSize(4, 3))};
    const struct
    {
        QVector<Resolution> resolutions;
        int selected;
        int fixed;
    } cases[] = {{three, 5, 0}, {three, 3, 0}, {three, -1, 0}, {three, 2, 2}, {{}, 0, -1}, {{}, 4, -1}};
    // An index outside the list, including 3 for three entries, becomes 0. An empty list gives -1
    // whatever was stored.
    for (const auto &c : cases) {
        UserOptions options;
        options.setResolutions(c.resolutions);
        options.setSelectedResolution(c.selected);
        OptionUtils::fixUserOptions(engineOf(Binary::Release), nullptr, options);
        EXPECT_EQ(options.getSelectedResolution(), c.fixed) << c.selected;
    }
}

TEST(OptionUtils, FixUserOptions_LinuxKeepsOnlyOpenVR)
{
    const QList<VRMode> modes = {VRMode::OpenVR, VRMode::Varjo, VRMode::OpenXR, VRMode::Varjo};
    UserOptions options;
    options.setVRModes(modes);
    OptionUtils::fixUserOptions(engineOf(Binary::Release), nullptr, options);
    // Before the system is set to Linux, the list is kept as given, duplicates included.
    EXPECT_EQ(options.getVRModes(), modes);
    options.setSystem(System::Linux);
    OptionUtils::fixUserOptions(engineOf(Binary::Release), nullptr, options);
    EXPECT_EQ(options.getVRModes(), QList<VRMode>{VRMode::OpenVR});
}

TEST(OptionUtils, FixUserOptions_FittingOptionsStayClean)
{
    UserOptions options;
    // Options that already fit must not be marked dirty by fixUserOptions.
    options.clearDirty();
    OptionUtils::fixUserOptions(engineOf(Binary::Release), nullptr, options);
    EXPECT_FALSE(options.isDirty());
}

TEST(OptionUtilsDeathTest, FixUserOptions_DisabledVRModeIsAHardAssertion)
{
    UserOptions options;
    options.setVRModes({VRMode::OpenVR, VRMode::Disabled});
    // The VR mode list must never contain Disabled; fixUserOptions asserts this.
    EXPECT_DEATH(OptionUtils::fixUserOptions(engineOf(Binary::Release), nullptr, options),
                 "ASSERTION FAILED: !user_options.getVRModes\\(\\).contains\\(VRMode::Disabled\\)");
}

class MakeBuildOptionsTest : public ::testing::Test
{
protected:
    // Resets the forced render API after each test, so later tests see the engine's own.
    ~MakeBuildOptionsTest() override { Korvane::testing::setRenderAPI(-1); }
};

TEST_F(MakeBuildOptionsTest, MakeBuildOptions_TakesTheRenderersApi)
{
    const struct
    {
        int render_api;
        System system;
        VideoAPI api;
    } cases[] = {{2, System::Windows, VideoAPI::DX12}, {3, System::Windows, VideoAPI::Vulkan},
                 {1, System::Windows, VideoAPI::Auto}, {0, System::Windows, VideoAPI::Auto},
                 {3, System::Linux, VideoAPI::Vulkan}, {2, System::Linux, VideoAPI::Auto}};
    for (const auto &c : cases) {
        Korvane::testing::setRenderAPI(c.render_api);
        UserOptions options;
        options.setSystem(c.system);
        options.setVideoAPI(VideoAPI::DX11);
        // The result follows the forced render API, not the stored DX11. On Windows, 2 gives DX12,
        // 3 gives Vulkan, and 0 or 1 give Auto. On Linux only Vulkan is kept.
        EXPECT_EQ(OptionUtils::makeBuildOptions(options).getVideoAPI(), c.api) << c.render_api;
    }
}

TEST_F(MakeBuildOptionsTest, MakeBuildOptions_ReleaseHasNoVideoDebugging)
{
    UserOptions options;
    options.setProjectName("Forest");
    options.setVideoDebug(VideoDebug::Messages);
    options.setConfiguration(BuildConfiguration::Development);
    // The copy keeps the name and the video debug setting and is marked dirty.
    const UserOptions development = OptionUtils::makeBuildOptions(options);
    EXPECT_EQ(development.getVideoDebug(), VideoDebug::Messages);
    EXPECT_EQ(development.getProjectName(), "Forest");
    EXPECT_TRUE(development.isDirty());

    options.setConfiguration(BuildConfiguration::Release);
    const UserOptions release = OptionUtils::makeBuildOptions(options);
    EXPECT_EQ(release.getVideoDebug(), VideoDebug::Disabled);
    // In Release only the copy loses video debugging; the input options still hold Messages.
    EXPECT_EQ(options.getVideoDebug(), VideoDebug::Messages);
}

class StartWorldTest : public ::testing::Test
{
protected:
    // The sample engine runs during each test, giving findStartWorld a file system to search.
    buildtest::SampleEngine sample_;
};

TEST_F(StartWorldTest, FindStartWorld_ResolvesNamesAndGuidPaths)
{
    const Korvane::KGUID city = Korvane::FileSystem::getGUID("levels/city.world");
    ASSERT_TRUE(city.isValid());
    const QString guid_path = QString::fromLatin1(Korvane::FileSystem::makeGUIDPath(city).get());
    const struct
    {
        QString text;
        Korvane::KGUID guid;
    } cases[] = {{"levels/city", city},
                 {"levels/city.world", city},
                 {"city", city},
                 {guid_path, city},
                 {"", Korvane::KGUID()},
                 {"levels/nowhere", Korvane::KGUID()},
                 {"levels/city.world.world", Korvane::KGUID()}};
    // A world is found with or without its .world extension, by its bare name, or by its GUID
    // path. An empty text, an unknown name or a doubled extension gives an invalid GUID.
    for (const auto &c : cases)
        EXPECT_EQ(OptionUtils::findStartWorld(c.text), c.guid) << qPrintable(c.text);
}

} // namespace

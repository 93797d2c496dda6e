/*
 * Tests how ProjectOptions turns a project JSON into options, falling back when values are missing
 * or of the wrong type. They also cover how project files are read and rejected with one log line
 * each, how a folder is searched for a project file, how the options are created from the
 * application's parent folder, how they are logged, how the SDK folders are checked, and how the
 * options seed UserOptions. The helpers fromText and withSettings build documents from inline
 * text. LogCapture records log lines so that the exact messages can be compared. The
 * ProjectOptionsSeeding fixture pairs a sample engine with a temporary application folder to make
 * an EngineInfo.
 */
#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/ProjectOptions.h>
#include <build_tool_core/UserOptions.h>

#include "BuildModelTestSupport.h"

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneWholeFile.h>
#include <korvane/testing/LogCapture.h>
#include <testsupport/Paths.h>

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using build::EngineInfo;
using build::ProjectOptions;
using build::UserOptions;
using namespace build::core_enums;
using buildtest::engineLibrary;
using buildtest::makeSdk;
using buildtest::writeFile;
using Korvane::Log;
using Korvane::testing::LogCapture;

namespace {

// A small project that findFile accepts; its name "Forest" shows which candidate file was picked.
const QByteArray ValidProject
    = R"({"sdk":{"path":"/opt/sdk","edition":"tavish"},"project_settings":{"name":"Forest"}})";

// A parse error is flagged as a test failure that shows the text, but fromJson is still called,
// then on a null document.
ProjectOptions fromText(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.constData();
    return ProjectOptions::fromJson(document);
}

// Puts `settings` as the project_settings value beside a fixed SDK path; withSettings("{}") parses
// {"sdk":{"path":"/opt/sdk"},"project_settings":{}}.
ProjectOptions withSettings(const QByteArray &settings)
{
    return fromText(R"({"sdk":{"path":"/opt/sdk"},"project_settings":)" + settings + "}");
}

// Builds an expected log line by appending the path and ").\n"; line("[Build Tool] Project file is
// found (", "/t/b.PROJECT") gives "[Build Tool] Project file is found (/t/b.PROJECT).\n".
std::string line(const char *before, const QString &path)
{
    return before + path.toStdString() + ").\n";
}

// The example file leaves the SDK path empty and lists no plug-ins, yet reading it must log
// nothing.
TEST(ProjectOptions, ShowcaseProjectFile_IsReadWhole)
{
    const LogCapture capture;
    const QJsonDocument document = ProjectOptions::readJson(testsupport::examplePath("Showcase/Showcase.project"));
    ASSERT_FALSE(document.isNull());
    const ProjectOptions options = ProjectOptions::fromJson(document);
    EXPECT_EQ(options.getSdkPath(), "");
    EXPECT_EQ(options.getEdition(), SDKEdition::Vellor);
    EXPECT_EQ(options.getName(), "Showcase");
    EXPECT_EQ(options.getConfiguration(), BuildConfiguration::Development);
    EXPECT_EQ(options.getPrecision(), Precision::Double);
    EXPECT_EQ(options.getPlugins(), QStringList());
    EXPECT_EQ(options.getImageGeneratorLibs(), QStringList());
    EXPECT_EQ(options.getDefaultWorld(), "levels/city");
    EXPECT_EQ(options.getApi(), "vulkan");
    EXPECT_FALSE(options.isComponentSystem());
    EXPECT_TRUE(capture.lines().empty());
}

// A fresh object holds Double precision, while a parsed file with no "precision" key gets Float
// (see the next test), so the two starting points differ.
TEST(ProjectOptions, Fresh_HoldsTheMissingValues)
{
    const ProjectOptions options;
    EXPECT_EQ(options.getEdition(), SDKEdition::Unknown);
    EXPECT_EQ(options.getConfiguration(), BuildConfiguration::Release);
    EXPECT_EQ(options.getPrecision(), Precision::Double);
    EXPECT_FALSE(options.isComponentSystem());
    EXPECT_TRUE(options.getName().isEmpty() && options.getPlugins().isEmpty());
}

// Only the integer zero or a missing key gives Float; any other integer, 1 or 7 alike, gives
// Double.
TEST(ProjectOptions, Precision_ZeroAndMissingAreFloat)
{
    EXPECT_EQ(withSettings(R"({"precision":1})").getPrecision(), Precision::Double);
    EXPECT_EQ(withSettings(R"({"precision":7})").getPrecision(), Precision::Double);
    EXPECT_EQ(withSettings(R"({"precision":0})").getPrecision(), Precision::Float);
    EXPECT_EQ(withSettings(R"({})").getPrecision(), Precision::Float);
}

// The capture starts after the first three calls, so only the warning for the capitalised word is
// checked; that word falls back to Release.
TEST(ProjectOptions, EngineBinaries_OnlyTheLowerCaseWordGivesDevelopment)
{
    EXPECT_EQ(withSettings(R"({"engine_binaries":"development"})").getConfiguration(), BuildConfiguration::Development);
    EXPECT_EQ(withSettings(R"({"engine_binaries":"release"})").getConfiguration(), BuildConfiguration::Release);
    EXPECT_EQ(withSettings(R"({})").getConfiguration(), BuildConfiguration::Release);
    const LogCapture capture;
    EXPECT_EQ(withSettings(R"({"engine_binaries":"Development"})").getConfiguration(), BuildConfiguration::Release);
    EXPECT_TRUE(capture.contains("\"engine_binaries\" holds \"Development\""));
}

// The match is exact: a capital letter, an empty string or a trailing space gives Unknown, and so
// does an "sdk" object with no "edition" key.
TEST(ProjectOptions, Edition_IsTheLowerCaseNameExactly)
{
    const struct
    {
        const char *text;
        SDKEdition edition;
    } cases[] = {{"brindle", SDKEdition::Brindle}, {"marrowen", SDKEdition::Marrowen}, {"vellor", SDKEdition::Vellor},
                 {"tavish", SDKEdition::Tavish},   {"corvath", SDKEdition::Corvath},   {"ostrand", SDKEdition::Ostrand},
                 {"quellin", SDKEdition::Quellin}, {"Quellin", SDKEdition::Unknown},   {"", SDKEdition::Unknown},
                 {"vellor ", SDKEdition::Unknown}};
    for (const auto &c : cases) {
        // The text is pasted raw into the JSON, so no case may hold a quote; the document has no
        // project_settings at all.
        const QByteArray json = QByteArray(R"({"sdk":{"edition":")") + c.text + R"("}})";
        EXPECT_EQ(fromText(json).getEdition(), c.edition) << c.text;
    }
    EXPECT_EQ(fromText(R"({"sdk":{"path":"x"}})").getEdition(), SDKEdition::Unknown);
}

// Only the lower-case "ig" adds the four libraries, in this order; "IG" and other templates add
// none.
TEST(ProjectOptions, ImageGeneratorTemplate_AddsItsFourLibraries)
{
    EXPECT_EQ(withSettings(R"({"project_template":"ig"})").getImageGeneratorLibs(),
              (QStringList{"IGConnectorCIGI", "IGConnectorHLA", "IGConnectorDIS", "ImageGenerator"}));
    EXPECT_TRUE(withSettings(R"({"project_template":"IG"})").getImageGeneratorLibs().isEmpty());
    EXPECT_TRUE(withSettings(R"({"project_template":"default"})").getImageGeneratorLibs().isEmpty());
}

// Values of the wrong type fall back silently; only a plug-in that names no library is
// reported, as it is dropped.
TEST(ProjectOptions, DamagedValues_TakeTheMissingValues)
{
    // Each value has the wrong JSON type, except for the "plugins" elements "A" and "B" and the
    // empty string "".
    const LogCapture capture;
    const ProjectOptions options = fromText(R"({"sdk":{"path":5,"edition":["tavish"]},
        "project_settings":{"name":{},"precision":"1","plugins":["A",3,"B","",null],"default_world":7,
                            "api":false,"component_system":true,"engine_binaries":1}})");
    EXPECT_EQ(options.getSdkPath(), "");
    EXPECT_EQ(options.getEdition(), SDKEdition::Unknown);
    EXPECT_EQ(options.getName(), "");
    // A string "1" counts as missing, so it gives Float and not Double.
    EXPECT_EQ(options.getPrecision(), Precision::Float);
    // A nameless plug-in could name no library file: such elements are dropped.
    EXPECT_EQ(options.getPlugins(), (QStringList{"A", "B"}));
    EXPECT_EQ(options.getDefaultWorld(), "");
    EXPECT_EQ(options.getApi(), "");
    // The JSON true is not an integer, so it leaves the component system off.
    EXPECT_FALSE(options.isComponentSystem());
    EXPECT_EQ(options.getConfiguration(), BuildConfiguration::Release);
    // Elements count from zero, so the three warnings are for element 1 (3), element 3 ("") and
    // element 4 (null); the count alone covers the null one.
    EXPECT_EQ(capture.texts(Log::Warning).size(), 3u);
    EXPECT_TRUE(capture.contains("[Build Tool] Project file, project_settings: element 1 of \"plugins\" is not a "
                                 "string; it is dropped."));
    EXPECT_TRUE(capture.contains("element 3 of \"plugins\" is empty; it is dropped."));
}

// Settings that are an array are ignored without a log line, but the SDK path beside them is still
// read.
TEST(ProjectOptions, SettingsThatAreNoObject_GiveTheMissingValues)
{
    const LogCapture capture;
    const ProjectOptions options = fromText(R"({"sdk":{"path":"/opt/sdk"},"project_settings":["Forest"]})");
    EXPECT_EQ(options.getSdkPath(), "/opt/sdk");
    EXPECT_EQ(options.getName(), "");
    EXPECT_EQ(options.getPrecision(), Precision::Float);
    EXPECT_TRUE(capture.lines().empty());
}

// The value 2 turns the component system on, while 0 leaves it off.
TEST(ProjectOptions, ComponentSystem_AnyNonZeroIntegerIsTrue)
{
    EXPECT_TRUE(withSettings(R"({"component_system":2})").isComponentSystem());
    EXPECT_FALSE(withSettings(R"({"component_system":0})").isComponentSystem());
}

// Pairs a file's content with the start of the one line its rejection logs; line() appends the
// path and the closing ").\n".
struct RejectedFile
{
    const char *content;
    const char *line;
};

// The first case is truncated JSON, which the reader can't parse. The others parse but are
// rejected as wrongly formatted: an empty "sdk" object, an "sdk" that is a string, a missing
// "sdk", and a top-level array.
TEST(ProjectOptions, ReadJson_RejectsWithOneLineEach)
{
    const QTemporaryDir dir;
    const RejectedFile cases[] = {
        {"{\"sdk\": {\"path\": ", "[Build Tool] Can't open file by the JSON reader ("},
        {R"({"sdk":{},"project_settings":{"name":"Forest","precision":1}})",
         "[Build Tool] JSON file doesn't have a correct format ("},
        {R"({"sdk":"/opt/sdk"})", "[Build Tool] JSON file doesn't have a correct format ("},
        {R"({"project_settings":{}})", "[Build Tool] JSON file doesn't have a correct format ("},
        {R"([{"sdk":{"path":"x"}}])", "[Build Tool] JSON file doesn't have a correct format ("},
    };
    for (const RejectedFile &c : cases) {
        // Every case rewrites the same file, and the capture starts after the write, so only
        // readJson's own lines are compared.
        const QString path = dir.filePath("x.project");
        writeFile(path, c.content);
        const LogCapture capture;
        EXPECT_TRUE(ProjectOptions::readJson(path).isNull()) << c.content;
        EXPECT_EQ(capture.texts(Log::Message), std::vector<std::string>{line(c.line, path)}) << c.content;
    }
    // Files that cannot be read, a link to an endless device among them, say why.
    const QString missing = dir.filePath("missing.project");
    // A link to /dev/zero must be reported as "not a regular file" instead of being read without
    // end.
    const QString device = dir.filePath("zero.project");
    // A missing file reports the system's reason; each unreadable file logs one "Can't read file
    // (<path>): <reason>." line.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const struct
    {
        QString path;
        const char *reason;
    } unreadable[] = {{missing, "No such file or directory"}, {device, "not a regular file"}};
    for (const auto &c : unreadable) {
        const LogCapture capture;
        EXPECT_TRUE(ProjectOptions::readJson(c.path).isNull());
        EXPECT_EQ(capture.texts(Log::Message),
                  std::vector<std::string>{"[Build Tool] Can't read file (" + c.path.toStdString() + "): " + c.reason +
                                           ".\n"});
    }
}

// Candidates match ".project" in any case, so b.PROJECT counts and d.project.bak does not; a
// rejected candidate logs its line and the search goes on.
TEST(ProjectOptions, FindFile_RejectedCandidatesDoNotStopTheSearch)
{
    const QTemporaryDir dir;
    writeFile(dir.filePath("a.project"), "not json");
    writeFile(dir.filePath("b.PROJECT"), ValidProject);
    writeFile(dir.filePath("c.project"), R"({"sdk":{}})");
    writeFile(dir.filePath("d.project.bak"), ValidProject);
    const LogCapture capture;
    const QJsonDocument document = ProjectOptions::findFile(dir.path());
    EXPECT_EQ(ProjectOptions::fromJson(document).getName(), "Forest");
    // Directory order decides which rejected files come first; the found one ends the search.
    const std::vector<std::string> lines = capture.texts(Log::Message);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), line("[Build Tool] Project file is found (", dir.filePath("b.PROJECT")));
    // Every line before the last must be one of the two rejection lines, in whichever order they
    // come; d.project.bak adds none.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const bool rejection
            = lines[i] == line("[Build Tool] Can't open file by the JSON reader (", dir.filePath("a.project"))
              || lines[i] == line("[Build Tool] JSON file doesn't have a correct format (", dir.filePath("c.project"));
        EXPECT_TRUE(rejection) << lines[i];
    }
}

// A link to a device and a file one byte over Korvane::MaxSettingsFileSize are both passed over,
// so c.project is found. Since the order varies, only the presence of some log line is checked.
TEST(ProjectOptions, FindFile_DevicesAndGiantFilesAreSkipped)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath("a.project")));
    writeFile(dir.filePath("b.project"), ValidProject);
    ASSERT_TRUE(QFile::resize(dir.filePath("b.project"), Korvane::MaxSettingsFileSize + 1));
    writeFile(dir.filePath("c.project"), ValidProject);
    const LogCapture capture;
    EXPECT_EQ(ProjectOptions::fromJson(ProjectOptions::findFile(dir.path())).getName(), "Forest");
    EXPECT_FALSE(capture.lines().empty());
}

// A hidden file, another extension and a folder named like a project are not candidates, so the
// result is null and nothing is logged.
TEST(ProjectOptions, FindFile_NoCandidateGivesNothingAndNoLine)
{
    const QTemporaryDir dir;
    writeFile(dir.filePath(".hidden.project"), ValidProject);
    writeFile(dir.filePath("readme.txt"), ValidProject);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("folder.project")));
    const LogCapture capture;
    EXPECT_TRUE(ProjectOptions::findFile(dir.path()).isNull());
    EXPECT_TRUE(capture.lines().empty());
}

// The application path ends in "/" and create searches its parent. With no project there, create
// gives nullptr. Other.project inside bin itself is ignored, and Forest's values come from the
// parent.
TEST(ProjectOptions, Create_LooksInTheParentOfTheApplicationFolder)
{
    const QTemporaryDir dir;
    const QString app = dir.filePath("bin/");
    ASSERT_TRUE(QDir().mkpath(app));
    EXPECT_EQ(ProjectOptions::create(app), nullptr);
    writeFile(dir.filePath("Forest.project"), ValidProject);
    writeFile(app + "Other.project", R"({"sdk":{"path":"elsewhere"}})");
    const std::unique_ptr<ProjectOptions> options = ProjectOptions::create(app);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->getName(), "Forest");
    EXPECT_EQ(options->getEdition(), SDKEdition::Tavish);
}

// The dump leaves out the edition and the component system. Precision 1 prints as Double, the
// template adds the four libraries, and blank lines frame the block.
TEST(ProjectOptions, Log_DumpsEveryReadValueButTheEditionAndComponentSystem)
{
    const ProjectOptions options = fromText(R"({"sdk":{"path":"/opt/sdk","edition":"tavish"},"project_settings":{
        "name":"Forest","plugins":["Grass","Water"],"project_template":"ig","precision":1,
        "engine_binaries":"development","default_world":"levels/main","api":"dx12","component_system":1}})");
    const LogCapture capture;
    options.log();
    EXPECT_EQ(
        capture.texts(Log::Message),
        (std::vector<std::string>{"\n", "\n", "[Build Tool] Project Options:\n", "\n", "SDK Path:  \"/opt/sdk\"\n",
                                  "Name:  \"Forest\"\n", "Plugins:  (\"Grass\", \"Water\")\n",
                                  "Image Generator Libs:  (\"IGConnectorCIGI\", \"IGConnectorHLA\", "
                                  "\"IGConnectorDIS\", \"ImageGenerator\")\n",
                                  "Precision:  Double\n", "Configuration:  Development\n", "World:  \"levels/main\"\n",
                                  "API:  \"dx12\"\n", "\n", "\n"}));
}

// Built through QJsonObject so that any path is escaped correctly; the document has an SDK path
// and the edition corvath and no project_settings.
ProjectOptions withSdk(const QString &sdk_path)
{
    return fromText(
        QJsonDocument(QJsonObject{{"sdk", QJsonObject{{"path", sdk_path}, {"edition", "corvath"}}}}).toJson());
}

// The SDK gets the Development and Debug libraries in both precisions for the editor's system; a
// valid SDK, an empty path and a null pointer all log nothing.
TEST(ProjectOptions, IsSdkValid_NeedsBothFoldersAndTheLibraries)
{
    const QTemporaryDir root;
    const System system = build::EngineInfo::EditorSystem;
    QStringList libraries;
    for (const Binary binary : {Binary::Development, Binary::Debug})
        for (const Precision precision : {Precision::Double, Precision::Float})
            libraries.append(engineLibrary(system, binary, precision));
    const QString sdk = makeSdk(root, libraries, libraries);
    LogCapture capture;
    const ProjectOptions project = withSdk(sdk);
    EXPECT_TRUE(project.isSdkValid(SDKEdition::Corvath));
    EXPECT_TRUE(ProjectOptions::hasValidSdk(&project));
    EXPECT_TRUE(capture.lines().empty());

    EXPECT_FALSE(withSdk("").isSdkValid(SDKEdition::Corvath));
    EXPECT_FALSE(ProjectOptions::hasValidSdk(nullptr));
    EXPECT_TRUE(capture.lines().empty());

    // With bin/development gone, one line names that folder. With bin gone as well, the line names
    // only bin/, so the development folder is not checked.
    ASSERT_TRUE(QDir(sdk + "/bin/development").removeRecursively());
    EXPECT_FALSE(withSdk(sdk).isSdkValid(SDKEdition::Corvath));
    EXPECT_EQ(capture.texts(Log::Message), std::vector<std::string>{"[Build Tool] The SDK path (" + sdk.toStdString()
                                                                    + "/bin/development/) doesn't exist.\n"});
    capture.clear();
    ASSERT_TRUE(QDir(sdk + "/bin").removeRecursively());
    EXPECT_FALSE(withSdk(sdk).isSdkValid(SDKEdition::Corvath));
    EXPECT_EQ(capture.texts(Log::Message),
              std::vector<std::string>{"[Build Tool] The SDK path (" + sdk.toStdString() + "/bin/) doesn't exist.\n"});
}

// Only the Development Float library is given for Windows, so the Vellor check fails; only the
// last line, which names the missing library file, is compared.
TEST(ProjectOptions, IsSdkValid_ChecksTheDevelopmentFolderOnlyAfterTheBinFolder)
{
    const QTemporaryDir root;
    const System system = System::Windows;
    const QString sdk = makeSdk(root, {engineLibrary(system, Binary::Development, Precision::Float)}, {});
    const LogCapture capture;
    EXPECT_FALSE(withSdk(sdk).isSdkValid(SDKEdition::Vellor, system));
    EXPECT_EQ(capture.texts(Log::Message).back(), "because the lib (Korvane_x64d.dll) doesn't exist.\n");
}

// Provides a sample engine and an empty application folder; engineInfo builds a Development,
// Double EngineInfo for the given system, with the application path ending in "/" and the caches
// under the sample project.
class ProjectOptionsSeeding : public ::testing::Test
{
protected:
    EngineInfo engineInfo(System system) const
    {
        return EngineInfo(Binary::Development, Precision::Double, system, app_.path() + "/", sample_.dataPath(),
                          sample_.projectPath() + "cache/", "korvane.cache", "editor.cache");
    }

    buildtest::SampleEngine sample_;
    QTemporaryDir app_;
};

// For each system, writes the Float Development and Debug executables plus a Double Debug one. The
// Float names are picked although the project says Double, the release path reuses the development
// executable, and the start world is the GUID of "levels/city.world". The two Float files are
// removed so that the next pass starts without them.
TEST_F(ProjectOptionsSeeding, ApplyTo_SeedsTheOptionsAndFindsTheFloatExecutables)
{
    const ProjectOptions project
        = ProjectOptions::fromJson(ProjectOptions::readJson(testsupport::examplePath("Showcase/Showcase.project")));
    for (const System system : {System::Windows, System::Linux}) {
        const QString development
            = app_.filePath(build::makeExecutableName(system, Binary::Development, Precision::Float, "Showcase"));
        const QString debug
            = app_.filePath(build::makeExecutableName(system, Binary::Debug, Precision::Float, "Showcase"));
        writeFile(development);
        writeFile(debug);
        // The project's precision does not choose the executables' names.
        writeFile(app_.filePath(build::makeExecutableName(system, Binary::Debug, Precision::Double, "Showcase")));

        UserOptions options;
        project.applyTo(engineInfo(system), options);
        EXPECT_EQ(options.getProjectName(), "Showcase");
        EXPECT_EQ(options.getPrecision(), Precision::Double);
        EXPECT_EQ(options.getConfiguration(), BuildConfiguration::Development);
        EXPECT_EQ(options.getStartWorld(), Korvane::FileSystem::getGUID("levels/city.world"));
        EXPECT_TRUE(options.getStartWorld().isValid());
        EXPECT_EQ(options.getDevMainPath(), development);
        EXPECT_EQ(options.getReleaseMainPath(), development);
        EXPECT_EQ(options.getDebugMainPath(), debug);
        EXPECT_TRUE(options.isDirty());
        ASSERT_TRUE(QFile::remove(development) && QFile::remove(debug));
    }
}

// A world that does not exist gives an invalid GUID, and with no executables in the folder all
// three paths stay empty.
TEST_F(ProjectOptionsSeeding, ApplyTo_MissingExecutablesLeaveThePathsUnset)
{
    UserOptions options;
    withSettings(R"({"name":"Forest","default_world":"nowhere"})").applyTo(engineInfo(System::Windows), options);
    EXPECT_EQ(options.getProjectName(), "Forest");
    EXPECT_FALSE(options.getStartWorld().isValid());
    EXPECT_EQ(options.getDevMainPath(), "");
    EXPECT_EQ(options.getReleaseMainPath(), "");
    EXPECT_EQ(options.getDebugMainPath(), "");
}

} // namespace

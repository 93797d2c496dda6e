/*
 * Drives CSharpFilesSource against a fake .NET tool inside a temporary tree: a project folder with
 * Demo.csproj, engine assemblies in engine/, and cache/csharp/ where the tool publishes. A source
 * edits a temporary copy of the project file beside the original and runs the tool's publish on
 * that copy. It then lists the engine assemblies and every published file under bin/. Temporary
 * copies and published folders must stay until queue_.run(), after which leftovers() must be
 * empty. Tests check log lines, the tool's recorded arguments, progress reports, and that links
 * and the original project file stay as they were.
 */
#include <build_tool_core/impl/file_processing/CSharpFilesSource.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <build_tool_core/impl/file_processing/ExeCombiner.h>
#include <build_tool_core/impl/file_processing/ScriptLauncherFilesSource.h>
#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>

#include <testsupport/FakeDotnet.h>
#include <testsupport/TreeState.h>

#include <korvane/KorvaneXml.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace build;
using core_enums::Binary;
using core_enums::Precision;
using core_enums::System;

// Records like RecordingListener; runs a hook at one report, and can be cancelled from the GUI
// thread while the source runs.
class HookedListener : public pipelinetest::RecordingListener
{
public:
    // Runs the hook before recording, so it sees the tree as it is at that report. Returns false
    // once stop is set, matching isInterrupted.
    bool setValue(int max_value, int value) override
    {
        if (hook && value == hook_value)
            hook();
        RecordingListener::setValue(max_value, value);
        return !stop;
    }
    bool isInterrupted() const override { return stop; }

    int hook_value = -1;
    std::function<void()> hook;
    // Atomic because the cancel test sets it from a timer on the test thread while the worker
    // reads it.
    std::atomic<bool> stop{false};
};

// One C# project beside a fake .NET tool: the project file is copied from
// tests/data/build/csharp/, the engine's C# assemblies lie in "engine/" for every system,
// binary kind and precision.
class CSharpSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Writes 16 fake assemblies, one per system, binary kind, precision and name, under the
        // names makeLibraryName gives. That is also how the missing-assembly test finds the one to
        // delete.
        for (System system : {System::Windows, System::Linux})
            for (Binary binary : {Binary::Debug, Binary::Development})
                for (Precision precision : {Precision::Double, Precision::Float})
                    for (const char *name : {"KorvaneWrapper", "KorvaneSharp"})
                        buildtest::writeFile(engineDir() + makeLibraryName(system, binary, precision, name), "dll");
        // Every test starts from the two-configuration project unless it swaps in another.
        useProject("two_configs.csproj");
    }

    void useProject(const QString &fixture)
    {
        // QFile::copy does not overwrite an existing file, so the previous fixture is removed
        // first.
        QFile::remove(projectFile());
        ASSERT_TRUE(QDir().mkpath(root_.filePath("project")));
        ASSERT_TRUE(QFile::copy(testsupport::dataPath("build/csharp/" + fixture), projectFile()));
    }

    QString projectFile() const { return root_.filePath("project/Demo.csproj"); }
    QString binPath() const { return root_.filePath("project/cache/csharp/"); }
    QString engineDir() const { return root_.filePath("engine/"); }
    QString publishDir(System system) const
    {
        // The tool publishes per runtime identifier; for Linux that is
        // project/cache/csharp/linux-x64/publish.
        return binPath() + (system == System::Windows ? "win-x64" : "linux-x64") + "/publish";
    }

    std::unique_ptr<CSharpFilesSource> source(System system = System::Linux, bool release = true,
                                              Precision precision = Precision::Double) const
    {
        // The engine folder is passed for both engine paths, and bin/ is the destination prefix,
        // so published files come out as bin/<name>.
        return std::make_unique<CSharpFilesSource>(projectFile(), binPath(), precision, system, engineDir(), engineDir(),
                                                   QStringLiteral("bin/"), release);
    }

    bool collect(FilesSource &source)
    {
        // Unlike the launcher fixture, out_ is never cleared here, so pairs from successive
        // collects pile up; the two-provider test counts on that.
        return pipelinetest::runOnWorker([&] { return source.collect(&listener_, queue_, out_); });
    }

    // The project folder's files besides the project file, and what lies in the binary folder.
    QStringList leftovers() const
    {
        QStringList left = QDir(root_.filePath("project")).entryList(QDir::Files | QDir::Hidden);
        left.removeOne("Demo.csproj");
        // Any entry in the cache folder counts, hidden ones included, so a publish folder left
        // behind fails the check. Subfolders of the project folder itself do not count.
        for (const QString &name : QDir(binPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            left << "cache/csharp/" + name;
        return left;
    }

    QStringList destinations() const
    {
        QStringList result;
        for (const FilePair &pair : out_)
            result << pair.relative_dest;
        return result;
    }

    QTemporaryDir root_;
    testsupport::FakeDotnet dotnet_;
    HookedListener listener_;
    PostProcessingHandler queue_;
    FileList out_;
};

// The document of an XML file, as the engine's writer prints it.
std::string xmlOf(const QString &path)
{
    // A file that doesn't load yields a marker carrying its path, so a mismatch shows which file
    // was not XML.
    const Korvane::Ptr<Korvane::Xml> xml = Korvane::Xml::create();
    if (!xml->load(path.toUtf8().constData()))
        return "<not XML: " + path.toStdString() + ">";
    return xml->getFormattedSubTree().get();
}

struct ProjectCase
{
    const char *name;
    const char *fixture;
    bool release;
    Precision precision;
    const char *icon;
    // The configuration published and the expected temporary copy, or the one error line.
    const char *configuration;
    const char *expected;
    // An empty error marks a success case, and error cases leave configuration and expected empty.
    const char *error;
};

class CSharpProjectTest : public CSharpSourceTest, public ::testing::WithParamInterface<ProjectCase>
{};

TEST_P(CSharpProjectTest, Preparation_PublishesAnEditedCopyOrGivesItsLine)
{
    const ProjectCase c = GetParam();
    useProject(c.fixture);
    // Keeps the original bytes to prove afterwards that the project file was never written.
    const QByteArray original = [this] {
        QFile file(projectFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // All four names are published, so the executable is found whichever configuration a case
    // selects.
    dotnet_.publishInto(publishDir(System::Linux), {"Demo", "Demo_d", "Demo_double", "Demo_double_d"});
    QString copy_text;
    // At the first report the hook reads the edited copy before the queue removes it, and expects
    // that copy to be the only leftover. Its ASSERTs leave only the lambda, not the test.
    listener_.hook_value = 1;
    listener_.hook = [&] {
        const QStringList copies = leftovers();
        ASSERT_EQ(copies.size(), 1);
        EXPECT_TRUE(copies[0].startsWith("Demo") && copies[0].endsWith(".csproj")) << copies[0].toStdString();
        QFile copy(root_.filePath("project/" + copies[0]));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        copy_text = QString::fromUtf8(copy.readAll());
        EXPECT_EQ(xmlOf(copy.fileName()), xmlOf(testsupport::dataPath(QString("build/csharp/") + c.expected)));
    };
    auto provider = source(System::Linux, c.release, c.precision);
    provider->setIconFile(c.icon);
    Korvane::testing::LogCapture log;

    const bool collected = collect(*provider);
    queue_.run();

    // Error cases must log exactly that line, ending in a newline, and never start the tool, so
    // the configuration check comes before publishing.
    if (*c.error) {
        EXPECT_FALSE(collected);
        EXPECT_EQ(log.texts(Korvane::Log::Error), std::vector<std::string>{std::string(c.error) + "\n"});
        EXPECT_TRUE(dotnet_.runs().isEmpty());
    } else {
        EXPECT_TRUE(collected);
        ASSERT_EQ(dotnet_.runs().size(), 1);
        // Arguments run publish, project copy, "-c", configuration, so index 3 is the
        // configuration.
        EXPECT_EQ(dotnet_.runs()[0].at(3), c.configuration);
        EXPECT_TRUE(copy_text.contains("\n\t<PropertyGroup")) << "indented with tabs";
    }
    QFile file(projectFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original) << "the project file is never written";
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

// Two-configuration projects map release to Release and debug to Debug for either precision.
// Four-configuration ones also pick by precision: double release gives ReleaseDouble, float
// release gives Release, double debug gives DebugDouble. A four-configuration copy without an icon
// must equal its fixture. The last two cases share one fixture and differ by build kind, so each
// reports the assembly name of its own configuration.
INSTANTIATE_TEST_SUITE_P(
    Projects, CSharpProjectTest,
    ::testing::Values(
        ProjectCase{"TwoRelease", "two_configs.csproj", true, Precision::Double, "", "Release", "two_configs.expected.csproj", ""},
        ProjectCase{"TwoDebug", "two_configs.csproj", false, Precision::Float, "", "Debug", "two_configs.expected.csproj", ""},
        ProjectCase{"FourDoubleRelease", "four_configs.csproj", true, Precision::Double, "", "ReleaseDouble",
                    "four_configs.csproj", ""},
        ProjectCase{"FourFloatRelease", "four_configs.csproj", true, Precision::Float, "", "Release", "four_configs.csproj", ""},
        ProjectCase{"FourDoubleDebug", "four_configs.csproj", false, Precision::Double, "", "DebugDouble",
                    "four_configs.csproj", ""},
        ProjectCase{"IconAppended", "two_configs.csproj", true, Precision::Double, "/icons/app.ico", "Release",
                    "two_configs.icon.expected.csproj", ""},
        ProjectCase{"IconInSecondGroupChanged", "icon_in_second_group.csproj", true, Precision::Double, "/icons/app.ico",
                    "Release", "icon_in_second_group.expected.csproj", ""},
        ProjectCase{"ThreeConfigurations", "three_configs.csproj", true, Precision::Double, "", "", "",
                    "[Build Tool] .csproj file contains unknown configuration parameters - (Debug, Release, ReleaseFast)."},
        ProjectCase{"NoApostrophes", "no_apostrophes.csproj", true, Precision::Double, "", "", "",
                    "[Build Tool] .csproj file contains unknown configuration parameters - ()."},
        ProjectCase{"NoMatchingConfiguration", "only_debug_configs.csproj", true, Precision::Double, "", "", "",
                    "[Build Tool] .csproj file contains wrong configuration parameters - Debug, DebugFast."},
        ProjectCase{"NoAssemblyName", "no_release_assembly_name.csproj", true, Precision::Double, "", "", "",
                    "[Build Tool] .csproj file doesn't contain the key Project->PropertyGroup->AssemblyName for the "
                    "requested configuration - (Release)."},
        ProjectCase{"AssemblyNameWithAPath", "path_assembly_name.csproj", true, Precision::Double, "", "", "",
                    "[Build Tool] .csproj file gives an assembly name that is not a plain file name (../../Demo)."},
        ProjectCase{"BackslashAssemblyName", "path_assembly_name.csproj", false, Precision::Double, "", "", "",
                    "[Build Tool] .csproj file gives an assembly name that is not a plain file name (..\\..\\Demo)."}),
    [](const ::testing::TestParamInfo<ProjectCase> &info) { return std::string(info.param.name); });

TEST_F(CSharpSourceTest, Publish_Linux_ExactArgumentsEveryFileUnderBinAndNothingLeft)
{
    // Hidden files and nested runtime folders are published so the list is shown to hold each
    // file, not only visible top-level ones.
    dotnet_.publishInto(publishDir(System::Linux),
                        {"Demo", "Demo.dll", "runtimes/linux-x64/native/x.so", ".version", ".store/y.json"});
    // Tool output that must stay out of the log when publishing succeeds.
    dotnet_.print("Restoring (1,2): warning nothing\nDone.\n");
    auto provider = source(System::Linux, true, Precision::Double);
    Korvane::testing::LogCapture log;

    ASSERT_TRUE(collect(*provider));

    ASSERT_EQ(dotnet_.runs().size(), 1);
    const QStringList arguments = dotnet_.runs()[0];
    // Exactly seven: publish, the edited copy, the configuration, the runtime and self-contained.
    ASSERT_EQ(arguments.size(), 7);
    EXPECT_TRUE(arguments[1].startsWith(root_.filePath("project/Demo")) && arguments[1].endsWith(".csproj"));
    EXPECT_EQ(arguments, QStringList({"publish", arguments[1], "-c", "Release", "-r", "linux-x64", "--self-contained"}));
    EXPECT_NE(arguments[1], projectFile());
    QStringList dests = destinations();
    // The two engine assemblies come first; on Linux only the wrapper becomes a lib-prefixed .so,
    // while KorvaneSharp stays a .dll.
    EXPECT_EQ(dests.mid(0, 2),
              QStringList({"bin/libKorvaneWrapper_double_x64.so", "bin/KorvaneSharp_double_x64.dll"}));
    dests = dests.mid(2);
    // The rest is sorted so only the set of published files is compared.
    dests.sort();
    EXPECT_EQ(dests, QStringList({"bin/.store/y.json", "bin/.version", "bin/Demo", "bin/Demo.dll",
                                  "bin/runtimes/linux-x64/native/x.so"}))
        << "hidden files too";
    for (const FilePair &pair : out_)
        EXPECT_TRUE(QFile::exists(pair.source)) << pair.source.toStdString();
    EXPECT_EQ(provider->exeRelativePath(), "bin/Demo");
    EXPECT_EQ(listener_.descriptions, QStringList({"Preparing C# binaries.", "Building C# binaries."}));
    // Three reports, with none at 2/4.
    EXPECT_EQ(listener_.reports, QStringList({"1/4", "3/4", "4/4"}));
    EXPECT_TRUE(log.lines().empty()) << "nothing of the tool's output on success";

    // Cleanup removes the edited copy and the publish folder.
    queue_.run();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

struct NamingCase
{
    const char *name;
    const char *fixture;
    System system;
    bool release;
    QStringList published;
    QStringList assemblies;
    const char *exe;
};

class CSharpNamingTest : public CSharpSourceTest, public ::testing::WithParamInterface<NamingCase>
{};

TEST_P(CSharpNamingTest, Executable_NamedForTheSystem)
{
    const NamingCase c = GetParam();
    useProject(c.fixture);
    dotnet_.publishInto(publishDir(c.system), c.published);
    auto provider = source(c.system, c.release, Precision::Double);

    ASSERT_TRUE(collect(*provider));
    queue_.run();

    EXPECT_EQ(destinations().mid(0, 2), c.assemblies);
    EXPECT_EQ(provider->exeRelativePath(), c.exe);
    // The argument after "-r" is the runtime identifier.
    EXPECT_EQ(dotnet_.runs()[0].at(5), c.system == System::Windows ? "win-x64" : "linux-x64");
}

// On Windows the executable is bin/ plus the assembly name with .exe, even when a file without
// .exe is published too. Debug builds use the _d name and the x64d assemblies.
INSTANTIATE_TEST_SUITE_P(
    Names, CSharpNamingTest,
    ::testing::Values(
        NamingCase{"WindowsRelease", "two_configs.csproj", System::Windows, true, {"Demo.exe", "Demo"},
                   {"bin/KorvaneWrapper_double_x64.dll", "bin/KorvaneSharp_double_x64.dll"}, "bin/Demo.exe"},
        NamingCase{"WindowsDebug", "two_configs.csproj", System::Windows, false, {"Demo_d.exe"},
                   {"bin/KorvaneWrapper_double_x64d.dll", "bin/KorvaneSharp_double_x64d.dll"}, "bin/Demo_d.exe"},
        NamingCase{"WindowsExeAssemblyName", "exe_assembly_name.csproj", System::Windows, true, {"Demo.exe"},
                   {"bin/KorvaneWrapper_double_x64.dll", "bin/KorvaneSharp_double_x64.dll"}, "bin/Demo.exe"},
        NamingCase{"LinuxDebug", "two_configs.csproj", System::Linux, false, {"Demo_d"},
                   {"bin/libKorvaneWrapper_double_x64d.so", "bin/KorvaneSharp_double_x64d.dll"}, "bin/Demo_d"}),
    [](const ::testing::TestParamInfo<NamingCase> &info) { return std::string(info.param.name); });

TEST_F(CSharpSourceTest, Publish_ToolFails_ItsLinesAtTheirLevelsThenTheFailure)
{
    // Mixed line endings and runs of spaces: the expected log drops the leading spaces, collapses
    // the inner run and turns CRLF into a single newline.
    dotnet_.print("  Determining   projects to restore...\r\n"
                  "Program.cs(10,5): error CS1002: ; expected\n"
                  "Program.cs(3,1): warning CS0168: unused\n"
                  "Build FAILED.\n");
    dotnet_.exitWith(1);
    auto provider = source();
    Korvane::testing::LogCapture log;

    EXPECT_FALSE(collect(*provider));

    std::vector<std::pair<Korvane::Log::Level, std::string>> lines;
    for (const auto &line : log.lines())
        lines.emplace_back(line.level, line.text);
    // Lines with ": error " are expected as errors and ": warning " as warnings, the rest as
    // messages, in the tool's order. The source's own failure line comes last.
    EXPECT_EQ(lines, (std::vector<std::pair<Korvane::Log::Level, std::string>>{
                         {Korvane::Log::Message, "Determining projects to restore...\n"},
                         {Korvane::Log::Error, "Program.cs(10,5): error CS1002: ; expected\n"},
                         {Korvane::Log::Warning, "Program.cs(3,1): warning CS0168: unused\n"},
                         {Korvane::Log::Message, "Build FAILED.\n"},
                         {Korvane::Log::Error, "[Build Tool] CS publishing failed.\n"}}));
    EXPECT_TRUE(provider->exeRelativePath().isEmpty());
    queue_.run();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

TEST_F(CSharpSourceTest, Publish_BadOutputOrNoTool_FailsWithItsLine)
{
    const std::string failed = "[Build Tool] CS publishing failed.\n";
    QByteArray flood;
    // Grows past 1 << 20 = 1048576 bytes of error-shaped lines carrying raw high bytes; the source
    // must still end with its failure line.
    for (int i = 0; flood.size() < (1 << 20); ++i)
        flood += "line " + QByteArray::number(i) + " \xff\xfe\xc3(1,1): error\n";
    const std::function<void(testsupport::FakeDotnet &)> setups[] = {
        [&](testsupport::FakeDotnet &tool) {
            tool.print(flood);
            tool.exitWith(3);
        },
        [](testsupport::FakeDotnet &tool) { tool.useTool("/nonexistent/dotnet"); },
    };
    // The setups run in turn on the same fake. Each must end with the failure line as the last
    // error and leave no files.
    for (const auto &setup : setups) {
        setup(dotnet_);
        auto provider = source();
        Korvane::testing::LogCapture log;

        EXPECT_FALSE(collect(*provider));

        const std::vector<std::string> errors = log.texts(Korvane::Log::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), failed);
        queue_.run();
        EXPECT_TRUE(leftovers().isEmpty());
    }
}

TEST_F(CSharpSourceTest, Publish_MissingEngineAssembly_NamesIt)
{
    // source() defaults to a release Linux double build, which uses the Development wrapper.
    // Removing it must stop the source before the tool runs, with the full path named.
    const QString wrapper = engineDir() + makeLibraryName(System::Linux, Binary::Development, Precision::Double, "KorvaneWrapper");
    QFile::remove(wrapper);
    auto provider = source();
    Korvane::testing::LogCapture log;

    EXPECT_FALSE(collect(*provider));

    EXPECT_EQ(log.texts(Korvane::Log::Error),
              std::vector<std::string>{"[Build Tool] Required file not found (" + wrapper.toStdString() + ").\n"});
    EXPECT_TRUE(dotnet_.runs().isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CSharpSourceTest, ProjectNotXml_NamesTheFile)
{
    useProject("not_xml.csproj");
    auto provider = source();
    Korvane::testing::LogCapture log;

    EXPECT_FALSE(collect(*provider));

    const std::vector<std::string> errors = log.texts(Korvane::Log::Error);
    ASSERT_FALSE(errors.empty());
    // Only the last error is compared; it names the project file.
    EXPECT_EQ(errors.back(), "[Build Tool] Can't read .csproj file (" + projectFile().toStdString() + ").\n");
    EXPECT_TRUE(dotnet_.runs().isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CSharpSourceTest, Publish_NoExecutableInThePublishFolder_Fails)
{
    // Neither a differently named file nor Demo in a subfolder counts as the executable.
    dotnet_.publishInto(publishDir(System::Linux), {"Other", "sub/Demo"});
    auto provider = source();
    Korvane::testing::LogCapture log;

    EXPECT_FALSE(collect(*provider));

    EXPECT_EQ(log.texts(Korvane::Log::Error),
              std::vector<std::string>{"[Build Tool] Main CS executable file not found.\n"});
    EXPECT_TRUE(provider->exeRelativePath().isEmpty());
    queue_.run();
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CSharpSourceTest, Publish_LinkInTheOutputFolderPlace_OnlyTheLinkGoes)
{
    // A file outside the project that must survive. The runtime folder in the cache is made a link
    // to its folder, so cleanup must remove the link itself rather than empty its target.
    const QString elsewhere = root_.filePath("elsewhere/keep.txt");
    buildtest::writeFile(elsewhere, "keep");
    ASSERT_TRUE(QDir().mkpath(binPath()));
    ASSERT_TRUE(QFile::link(root_.filePath("elsewhere"), binPath() + "linux-x64"));
    dotnet_.publishInto(publishDir(System::Linux), {"Demo"});
    auto provider = source();

    EXPECT_TRUE(collect(*provider));
    queue_.run();

    EXPECT_TRUE(QFile::exists(elsewhere));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

// A project that ships its cache folder as a link to another of its folders: the tool would
// publish into that folder and the build empty it.
TEST_F(CSharpSourceTest, Publish_LinkOnTheWayToTheOutputFolder_RefusedTheLinkNamedTheFolderUntouched)
{
    const QString levels = root_.filePath("project/levels");
    buildtest::writeFile(levels + "/csharp/linux-x64/publish/kept.txt", "the project's own");
    ASSERT_TRUE(QFile::link(levels, root_.filePath("project/cache")));
    dotnet_.publishInto(publishDir(System::Linux), {"Demo"});
    // A snapshot of the linked-to folder, compared after the run to prove nothing in it changed.
    const QStringList before = testsupport::treeState(levels);
    auto provider = source();
    Korvane::testing::LogCapture log;

    EXPECT_FALSE(collect(*provider));
    queue_.run();

    EXPECT_EQ(testsupport::treeState(levels), before);
    EXPECT_TRUE(dotnet_.runs().isEmpty());
    // The warning names the folder that would be removed and the link on the path to it.
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              std::vector<std::string>{"[Build Tool] cannot remove " + (binPath() + "linux-x64").toStdString() + ": "
                                       + root_.filePath("project/cache").toStdString()
                                       + " on the way to it is a link\n"});
}

TEST_F(CSharpSourceTest, Publish_TwoProviders_EachInItsOwnFolder)
{
    dotnet_.publishInto(publishDir(System::Linux), {"Demo", "Demo_d"});
    // A release and a debug source over the same project and the same publish folder.
    auto development = source(System::Linux, true);
    auto debug = source(System::Linux, false);

    ASSERT_TRUE(collect(*development));
    const int first_count = out_.size();
    ASSERT_TRUE(collect(*debug));

    // Each collect adds two engine assemblies and the two published files. Since out_ keeps
    // growing, entries 2 and 6 are each run's first published file.
    ASSERT_EQ(first_count, 4);
    ASSERT_EQ(out_.size(), 8);
    const QString first_folder = QFileInfo(out_[2].source).path();
    const QString second_folder = QFileInfo(out_[6].source).path();
    // Both runs' sources must exist, in different folders, until the queue runs, so the second
    // collect can't replace the first one's files.
    EXPECT_NE(first_folder, second_folder);
    EXPECT_TRUE(QFileInfo::exists(first_folder) && QFileInfo::exists(second_folder));
    EXPECT_EQ(development->exeRelativePath(), "bin/Demo");
    EXPECT_EQ(debug->exeRelativePath(), "bin/Demo_d");
    EXPECT_EQ(dotnet_.runs().size(), 2);
    queue_.run();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

TEST_F(CSharpSourceTest, Publish_HangingToolCancelled_EndsPromptlyAndCleansUp)
{
    dotnet_.hang();
    auto provider = source();
    // Sets stop from the test thread after 300 ms; the fake tool never exits, so only the cancel
    // ends collect.
    QTimer::singleShot(300, [this] { listener_.stop = true; });
    Korvane::testing::LogCapture log;
    QElapsedTimer timer;
    timer.start();

    EXPECT_FALSE(collect(*provider));

    // A bound far above the 300 ms delay, only to catch a run the cancel doesn't end.
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_EQ(dotnet_.runs().size(), 1);
    EXPECT_TRUE(log.texts(Korvane::Log::Error).empty()) << "a cancel is no failure";
    queue_.run();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

TEST_F(CSharpSourceTest, ExeCombiner_PublishedProgramReachesTheLauncher)
{
    dotnet_.publishInto(publishDir(System::Linux), {"Demo", "runtimes/x.so"});
    // A script launcher named Demo under bin/, with the C# source as the combiner's release
    // executable.
    auto launcher = std::make_unique<ScriptLauncherFilesSource>(System::Linux, LauncherCommandLine(), QStringLiteral("Demo"),
                                                                QStringLiteral("bin/"), QString());
    ExeCombiner combiner(std::move(launcher), nullptr, nullptr, QString());
    combiner.setReleaseExe(source(System::Linux, true));

    ASSERT_TRUE(collect(combiner));

    const QStringList dests = destinations();
    EXPECT_TRUE(dests.contains("bin/Demo") && dests.contains("bin/runtimes/x.so")) << dests.join(", ").toStdString();
    // The script is the last pair, and its APP line must point at the C# executable's relative
    // path.
    QFile script(out_[out_.size() - 1].source);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_TRUE(script.readAll().contains("APP=\"$SCRIPT_DIR/bin/Demo\""));
    queue_.run();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

} // namespace

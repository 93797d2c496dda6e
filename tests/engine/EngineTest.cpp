/*
 * Tests the engine's start, frame loop and shutdown on a small temporary project that the fixture
 * writes under data/ before each test. EngineScope starts an engine on that project with extra
 * command-line words and brings it down at the end of its block. TearDown checks that no engine is
 * still running, so every test must close its scopes. RecordingLogic writes each hook call and its
 * frame into a shared journal, and the tests compare that journal with an exact list. LogCapture
 * collects log lines by level, and the tests check them for the error, fatal and start-up lines.
 */
#include <korvane/KorvaneEngine.h>

#include <korvane/KorvaneBootConfig.h>
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneCustomSystemProxy.h>
#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneEditorLogic.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLoadingScreen.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvanePlugin.h>
#include <korvane/testing/EnginePlugins.h>
#include <korvane/testing/EngineScope.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/ThreadStart.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Korvane::Engine;
using Korvane::testing::EngineScope;

// Every hook call of a logic, with the frame it came in, into a shared journal.
class RecordingLogic : public Korvane::EditorLogic
{
public:
    // The journal is held by reference, so it must outlive the logic; each test declares it first.
    RecordingLogic(const char *name, std::vector<std::string> &journal)
        : name_(name)
        , journal_(journal)
    {
    }

    void init() override { record("init"); }
    void shutdown() override { record("shutdown"); }
    void update() override { record("update"); }
    void postUpdate() override { record("postUpdate"); }

private:
    // Each entry is "name hook frame", for example "first update 1". The frame is "-" when no
    // engine exists.
    void record(const char *hook)
    {
        const Engine *engine = Engine::get();
        journal_.push_back(name_ + " " + hook + " " + (engine ? std::to_string(engine->getFrame()) : "-"));
    }

    std::string name_;
    std::vector<std::string> &journal_;
};

// Copies the engine's strings into std::string, so EXPECT_EQ can compare them with a literal list
// and print both on failure.
std::vector<std::string> toStrings(const Korvane::Vector<Korvane::String> &strings)
{
    std::vector<std::string> result;
    for (const Korvane::String &s : strings)
        result.emplace_back(s.get());
    return result;
}

// A small project: data/ with a system script, an editor script and a boot configuration.
class EngineTest : public ::testing::Test
{
protected:
    // The boot file sets window_title to "Test Project" and editor_script to editor2/editor.ypk.
    // The shutdown and console tests read both values back.
    void SetUp() override
    {
        ASSERT_TRUE(project_.isValid());
        writeData("core/korvane.ypk", "system");
        writeData("editor2/editor.ypk", "editor");
        writeData("configs/editor.boot",
                  "<boot version=\"2.19.0.3\"><param name=\"window_title\">Test Project</param>"
                  "<param name=\"editor_script\">editor2/editor.ypk</param></boot>");
    }

    // Runs after every test, so a build configuration set by one test does not carry into the
    // next.
    void TearDown() override
    {
        Korvane::testing::setBuildConfiguration(-1);
        EXPECT_FALSE(Engine::isInitialized()) << "a test left the engine running";
    }

    // Paths are relative to data/. A leading "../" reaches the project root, as the plugin test
    // does for bin/ and tools/. Missing parent folders are created first.
    void writeData(const QString &relative, const QByteArray &content)
    {
        const QString file = dataPath() + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // canonicalPath resolves symlinks in the temporary folder's path, so the strings compare equal
    // with the paths the engine reports. The result always ends in "/".
    QString projectPath() const { return QDir(project_.path()).canonicalPath() + "/"; }
    QString dataPath() const { return projectPath() + "data/"; }

    // An unreadable or missing file gives an empty array, so the later contains() checks fail
    // instead of erroring.
    static QByteArray readFile(const QString &path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir project_;
};

// Options the engine takes are removed from getArguments(). The words it does not know stay there
// in their order, after the program name, while getCommandLine() keeps every word. A "--" prefix
// is accepted like "-".
TEST_F(EngineTest, Init_StartOptions_TakenAndRestKeptInOrder)
{
    const QString extra = projectPath() + "extra";
    ASSERT_TRUE(QDir().mkpath(extra));
    {
        EngineScope scope(projectPath(), {"--video_app", "null", "-skip_guidsdb", "-random_seed", "42",
                                          "-extern_plugin", "PluginA,PluginB", "-dpi_awareness", "-1",
                                          "-extern_plugin", "PluginC", "-mount", extra + ",ro",
                                          "-system_script", "core/korvane.ypk", "-vr_app", "null",
                                          "-console_command", "test_engine_flag 1"});
        Engine *engine = scope.engine();
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(Engine::get(), engine);
        EXPECT_TRUE(Engine::isInitialized());

        EXPECT_STREQ(engine->getDataPath(), qUtf8Printable(dataPath()));
        EXPECT_STREQ(engine->getAppPath(), qUtf8Printable(projectPath() + "bin/"));
        EXPECT_STREQ(engine->getCachePath(), qUtf8Printable(projectPath() + "cache/"));
        EXPECT_STREQ(engine->getSystemCache(), qUtf8Printable(projectPath() + "cache/korvane.cache"));
        EXPECT_STREQ(engine->getVideoApp(), "null");
        EXPECT_STREQ(engine->getSystemScript(), "core/korvane.ypk");
        EXPECT_EQ(engine->getRandomSeed(), 42u);
        // Both -extern_plugin options are split at commas and joined in order.
        EXPECT_EQ(toStrings(engine->getExternPlugins()), (std::vector<std::string>{"PluginA", "PluginB", "PluginC"}));
        EXPECT_EQ(toStrings(engine->getArguments()),
                  (std::vector<std::string>{"engine_tests", "-skip_guidsdb", "-dpi_awareness", "-1", "-vr_app", "null"}));
        EXPECT_EQ(engine->getCommandLine().size(), 22u);

        // The second mount comes from -mount; its ",ro" suffix makes it read-only.
        ASSERT_EQ(Korvane::FileSystem::getNumMounts(), 2);
        EXPECT_EQ(Korvane::FileSystem::getMount(1)->getAccess(), Korvane::FileSystemMount::ReadOnly);

        // The console command waits for the first frame.
        Korvane::Console::addVariable("test_engine_flag", "", 0);
        EXPECT_EQ(Korvane::Console::getInt("test_engine_flag"), 0);
        engine->iterate();
        EXPECT_EQ(Korvane::Console::getInt("test_engine_flag"), 1);
    }
    // The scope has ended, so this checks that shutdown removes console variables.
    EXPECT_FALSE(Korvane::Console::isVariable("test_engine_flag")) << "the console ends with the engine";
}

// With build configuration 0, a bare plugin name becomes bin/plugins/<name>_plugin<flavour>. A
// relative path is resolved from the data folder, so "../tools/grass.so" lands in <project>/tools.
// A path is listed even when its library is missing, but only an existing library gets an
// interface object.
TEST_F(EngineTest, Plugins_NamesAndPaths_ObjectOnlyForExistingLibraryRemovedUnlessRefused)
{
    Korvane::testing::setBuildConfiguration(0);
    const QString plugins = projectPath() + "bin/plugins/";
    writeData("../bin/plugins/Forest_plugin_double_x64d.so", "library");
    writeData("../tools/grass.so", "library");
    EngineScope scope(projectPath(), {"-video_app", "null", "-extern_plugin", "Forest,Missing",
                                      "-extern_plugin", "../tools/grass.so"});
    Engine *engine = scope.engine();
    ASSERT_NE(engine, nullptr);
    EXPECT_STREQ(Engine::getLibraryFlavour().get(), "_double_x64d.so");

    ASSERT_EQ(engine->getNumPlugins(), 3);
    EXPECT_EQ(QString(engine->getPluginPath(0)), plugins + "Forest_plugin_double_x64d.so");
    EXPECT_EQ(QString(engine->getPluginPath(1)), plugins + "Missing_plugin_double_x64d.so");
    EXPECT_EQ(QString(engine->getPluginPath(2)), projectPath() + "tools/grass.so");
    // An index past the end gives an empty path, and -1 gives no interface.
    EXPECT_STREQ(engine->getPluginPath(3), "");
    Korvane::Plugin *forest = engine->getPluginInterface(0);
    ASSERT_NE(forest, nullptr);
    EXPECT_STREQ(forest->getName(), "Forest");
    EXPECT_EQ(engine->getPluginInterface(1), nullptr);
    ASSERT_NE(engine->getPluginInterface(2), nullptr);
    EXPECT_STREQ(engine->getPluginInterface(2)->getName(), "");
    EXPECT_EQ(engine->getPluginInterface(-1), nullptr);

    {
        // While the refusal is in scope, removePlugin fails and the count stays at 3.
        Korvane::testing::ScopedPluginRemovalRefusal refusal;
        EXPECT_FALSE(engine->removePlugin(forest));
        EXPECT_EQ(engine->getNumPlugins(), 3);
    }
    EXPECT_FALSE(engine->removePlugin(nullptr));
    // After the removal the later entries move down one index, so "Missing" becomes entry 0.
    EXPECT_TRUE(engine->removePlugin(forest));
    ASSERT_EQ(engine->getNumPlugins(), 2);
    EXPECT_EQ(QString(engine->getPluginPath(0)), plugins + "Missing_plugin_double_x64d.so");
}

// With no -video_app the engine picks "software". The app path gets a trailing slash, and the
// backslash in the cache path is turned into "/". The log goes to editor_log.txt in the project
// folder. The log is closed after the scope, and its last line is "Engine shutdown".
TEST_F(EngineTest, Init_Defaults_LogInProjectFolderAndSoftwareVideo)
{
    const QString appPath = projectPath() + "tools";
    {
        EngineScope scope(projectPath(), {"-app_path", appPath, "-cache_path", projectPath() + "tmp\\cache"});
        ASSERT_NE(scope.engine(), nullptr);
        EXPECT_STREQ(scope.engine()->getVideoApp(), "software");
        EXPECT_STREQ(scope.engine()->getAppPath(), qUtf8Printable(appPath + "/"));
        EXPECT_STREQ(scope.engine()->getCachePath(), qUtf8Printable(projectPath() + "tmp/cache/"));
        EXPECT_STREQ(scope.engine()->getEditorCache(), "editor.cache");
        EXPECT_TRUE(Korvane::Log::isOpened());
    }
    EXPECT_FALSE(Korvane::Log::isOpened());
    const QByteArray log = readFile(projectPath() + "editor_log.txt");
    EXPECT_TRUE(log.contains("Korvane Engine 2.19.0.3 ")) << log.constData();
    EXPECT_TRUE(log.contains("Filesystem initialization (Time: ")) << log.constData();
    EXPECT_TRUE(log.endsWith("Engine shutdown\n")) << log.constData();
}

TEST_F(EngineTest, Init_EngineLogOption_RelativeToProjectWithDoubleDash)
{
    {
        // The relative log name is taken from the project folder and replaces editor_log.txt.
        EngineScope scope(projectPath(), {"--engine_log", "other_log.txt"});
        ASSERT_NE(scope.engine(), nullptr);
    }
    EXPECT_FALSE(QFile::exists(projectPath() + "editor_log.txt"));
    EXPECT_TRUE(readFile(projectPath() + "other_log.txt").contains("Korvane Engine"));
}

// A project may ship its log as a link to a file of the user's: the log is not opened there.
TEST_F(EngineTest, Init_LogLinkedOutOfTheProject_NotOpenedAndTheFileKept)
{
    // The link is made relative so that it resolves out of the project into another temporary
    // folder.
    QTemporaryDir outside;
    const QString own = outside.filePath("own.txt");
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("own"), 3);
    file.close();
    const QString log_path = projectPath() + "editor_log.txt";
    ASSERT_EQ(::symlink(QDir(projectPath()).relativeFilePath(own).toUtf8().constData(), log_path.toUtf8().constData()), 0);
    Korvane::testing::LogCapture log;
    {
        EngineScope scope(projectPath());
        ASSERT_NE(scope.engine(), nullptr);
        EXPECT_FALSE(Korvane::Log::isOpened());
    }
    EXPECT_EQ(readFile(own), "own");
    // The refusal names the link's path inside the project, and the user's file keeps its three
    // bytes.
    EXPECT_TRUE(log.contains("Engine: cannot write " + log_path.toStdString() + ": it links out of the project\n"));
    EXPECT_TRUE(log.contains("Korvane Engine 2.19.0.3 ")) << "the lines still reach the listeners";
}

// A bad option is logged as an error and skipped, and the engine still starts. Each line is
// searched for anywhere in the errors, because other errors may also be logged. The negative seed
// leaves the seed at 0, and "yes" is not taken by -boot_config_autosave. The trailing -data_path
// has no value. The folder that does not exist is not mounted, so only one mount remains.
TEST_F(EngineTest, Init_BadOptions_LoggedAndStartGoesOn)
{
    Korvane::testing::LogCapture log;
    EngineScope scope(projectPath(), {"-random_seed", "-5", "-boot_config_autosave", "yes", "-system_script",
                                      "core/missing.ypk", "-mount", projectPath() + "nowhere", "-data_path"});
    ASSERT_NE(scope.engine(), nullptr);
    EXPECT_EQ(scope.engine()->getRandomSeed(), 0u);
    EXPECT_EQ(Korvane::FileSystem::getNumMounts(), 1);
    const std::vector<std::string> errors = log.texts(Korvane::Log::Error);
    const std::vector<std::string> expected = {
        "Engine: \"-5\" is not a valid value of \"-random_seed\"\n",
        "Engine: \"yes\" is not a valid value of \"-boot_config_autosave\"\n",
        "Engine: the option \"-data_path\" needs a value\n",
        "Engine: can't find the system script \"core/missing.ypk\"\n",
    };
    for (const std::string &line : expected)
        EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end()) << line;
    EXPECT_TRUE(log.contains("nowhere")) << "the refused mount is named";
}

// Three ways the start is refused without an engine: an interface version other than 3, a project
// with no data folder, and a second start while one runs. The data-folder case also leaves the
// file system uninitialized. The second start logs a fatal line and leaves the first engine
// current.
TEST_F(EngineTest, Init_Refused_ReturnsNullWithFatalLine)
{
    char program[] = "engine_tests";
    char *argv[] = {program};
    Korvane::testing::LogCapture log;
    EXPECT_EQ(Korvane::Engine_internal_init(2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, argv),
              nullptr);
    EXPECT_EQ(log.texts(Korvane::Log::Fatal),
              std::vector<std::string>{"Engine_internal_init(): interface version 2 is not supported (expected 3)\n"});

    {
        EngineScope noData(projectPath() + "missing_project");
        EXPECT_EQ(noData.engine(), nullptr);
        EXPECT_FALSE(Engine::isInitialized());
        EXPECT_FALSE(Korvane::FileSystem::isInitialized());
    }

    EngineScope first(projectPath());
    ASSERT_NE(first.engine(), nullptr);
    log.clear();
    EXPECT_EQ(Korvane::Engine_internal_init(3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, argv),
              nullptr);
    EXPECT_EQ(log.texts(Korvane::Log::Fatal),
              std::vector<std::string>{"Engine_internal_init(): the engine is already initialized\n"});
    EXPECT_EQ(Engine::get(), first.engine());
}

// Even when threads cannot be started, the data folder is still read, as the valid GUID of the
// boot file shows. No errors or fatal lines are logged.
TEST_F(EngineTest, Init_NoThreadCanStart_TheDataFolderIsReadOnTheCallersThread)
{
    Korvane::testing::LogCapture log;
    {
        const Korvane::testing::ScopedThreadStartFailure failing(0);
        EngineScope noThreads(projectPath());
        ASSERT_NE(noThreads.engine(), nullptr);
        EXPECT_TRUE(Korvane::FileSystem::isInitialized());
        EXPECT_TRUE(Korvane::FileSystem::getGUID("configs/editor.boot").isValid());
    }
    EXPECT_TRUE(log.texts(Korvane::Log::Error).empty());
    EXPECT_TRUE(log.texts(Korvane::Log::Fatal).empty());
}

TEST_F(EngineTest, Iterate_EachFrame_FlushesConsoleThenUpdatesLogics)
{
    std::vector<std::string> journal;
    // The logics are declared before the scope, so they are still alive when the engine shuts down
    // the one still added.
    RecordingLogic first("first", journal);
    RecordingLogic second("second", journal);
    EngineScope scope(projectPath());
    Engine *engine = scope.engine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->getFrame(), 0u);
    Korvane::Console::addCommand("test_journal", "", Korvane::MakeCallback([&journal](int, char **) {
                                     journal.push_back("console " + std::to_string(Engine::get()->getFrame()));
                                 }));

    // Adding a logic calls its init at once, at frame 0.
    engine->addEditorLogic(&first);
    engine->addEditorLogic(&second);
    Korvane::Console::run("test_journal");
    engine->iterate();
    engine->iterate();
    engine->removeEditorLogic(&first);
    engine->iterate();
    EXPECT_EQ(engine->getFrame(), 3u);

    // Each iterate first raises the frame, then runs queued console commands, then every update in
    // the order the logics were added, then every postUpdate. Removing a logic calls its shutdown
    // at once with the current frame (2 here), so frame 3 has only "second".
    const std::vector<std::string> expected = {
        "first init 0",       "second init 0",       "console 1",         "first update 1",
        "second update 1",    "first postUpdate 1",  "second postUpdate 1", "first update 2",
        "second update 2",    "first postUpdate 2",  "second postUpdate 2", "first shutdown 2",
        "second update 3",    "second postUpdate 3",
    };
    EXPECT_EQ(journal, expected);

    // A duplicate add, removing a logic that is not added, and a null add each log one error and
    // change nothing.
    Korvane::testing::LogCapture log;
    engine->addEditorLogic(&second);
    engine->removeEditorLogic(&first);
    engine->addEditorLogic(nullptr);
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              (std::vector<std::string>{"Engine::addEditorLogic(): the logic is added already\n",
                                        "Engine::removeEditorLogic(): the logic is not added\n",
                                        "Engine::addEditorLogic(): no logic\n"}));
}

// Output subscribers made after the start (the editor's start-up time watcher) still get the
// whole start-up, the file system's timing line included, on the first frame.
TEST_F(EngineTest, Iterate_FirstFrame_DeliversTheStartupLogAsConsoleOutput)
{
    EngineScope scope(projectPath());
    ASSERT_NE(scope.engine(), nullptr);
    std::vector<std::string> lines;
    Korvane::EventConnection connection;
    Korvane::Console::getEventOutput().connect(
        connection, Korvane::MakeCallback([&lines](const char *line, Korvane::Console::LEVEL) { lines.push_back(line); }));

    scope.engine()->iterate();

    // Checks that some line starts with the file system's timing text; rfind with position 0 tests
    // only for a prefix.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
        return line.rfind("Filesystem initialization (Time: ", 0) == 0;
    }));
    Korvane::Console::getEventOutput().disconnect(&connection);
}

// Removes another logic from within its update.
class RemovingLogic : public Korvane::EditorLogic
{
public:
    explicit RemovingLogic(Korvane::EditorLogic *victim)
        : victim_(victim)
    {
    }

    // Removes a logic through the current engine while that engine is running updates.
    void update() override { Engine::get()->removeEditorLogic(victim_); }

private:
    Korvane::EditorLogic *victim_;
};

// The remover is added first, so in frame 1 it removes the victim before the victim's update. The
// victim then gets only its shutdown and no update or postUpdate.
TEST_F(EngineTest, Iterate_LogicRemovedDuringUpdate_SkippedForRestOfFrame)
{
    std::vector<std::string> journal;
    RecordingLogic victim("victim", journal);
    RemovingLogic remover(&victim);
    EngineScope scope(projectPath());
    ASSERT_NE(scope.engine(), nullptr);
    scope.engine()->addEditorLogic(&remover);
    scope.engine()->addEditorLogic(&victim);
    scope.iterate();
    EXPECT_EQ(journal, (std::vector<std::string>{"victim init 0", "victim shutdown 1"}));
    scope.engine()->removeEditorLogic(&remover);
}

// Checks, when the engine shuts it down, that the services it may use still run.
class ServiceProbeLogic : public RecordingLogic
{
public:
    using RecordingLogic::RecordingLogic;

    // Records the call first, then checks that the file system, the log and the engine are still
    // up when the logic is shut down.
    void shutdown() override
    {
        RecordingLogic::shutdown();
        servicesRunning = Korvane::FileSystem::isInitialized() && Korvane::Log::isOpened() && Engine::isInitialized();
    }

    bool servicesRunning = false;
};

// Ending the scope shuts down the added logic first, while the services it may use still run. The
// boot configuration is saved after that, and the file system and log are closed after the save.
// The second scope shows that without -boot_config_autosave 1 the title change is not written.
TEST_F(EngineTest, Shutdown_LogicsFirstThenBootSaveFileSystemAndLog)
{
    std::vector<std::string> journal;
    ServiceProbeLogic logic("logic", journal);
    {
        EngineScope scope(projectPath(), {"-boot_config", "configs/editor.boot", "-boot_config_autosave", "1"});
        ASSERT_NE(scope.engine(), nullptr);
        EXPECT_STREQ(Korvane::BootConfig::getWindowTitle(), "Test Project");
        scope.engine()->addEditorLogic(&logic);
        Korvane::BootConfig::setWindowTitle("Saved At Shutdown");
    }
    // No iterate ran, so the shutdown is recorded at frame 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"logic init 0", "logic shutdown 0"}));
    EXPECT_TRUE(logic.servicesRunning);
    EXPECT_EQ(Engine::get(), nullptr);
    EXPECT_FALSE(Korvane::FileSystem::isInitialized());
    EXPECT_FALSE(Korvane::Log::isOpened());
    EXPECT_TRUE(readFile(dataPath() + "configs/editor.boot").contains("Saved At Shutdown"));

    // Without autosave the file stays as it is.
    {
        EngineScope scope(projectPath(), {"-boot_config", "configs/editor.boot"});
        ASSERT_NE(scope.engine(), nullptr);
        Korvane::BootConfig::setWindowTitle("Not Saved");
    }
    EXPECT_FALSE(readFile(dataPath() + "configs/editor.boot").contains("Not Saved"));
    Korvane::BootConfig::setPath(nullptr);
}

TEST_F(EngineTest, BootConfig_DefaultFileMissing_WrittenBesideEditorConfiguration)
{
    // What the editor does at its start when "configs/default.boot" is missing.
    EngineScope scope(projectPath(), {"-boot_config", "configs/editor.boot"});
    ASSERT_NE(scope.engine(), nullptr);
    ASSERT_FALSE(Korvane::FileSystem::isFileExist("configs/default.boot"));
    // Copied before setPath, since setPath may change the string that getPath returned.
    const std::string editorPath = Korvane::BootConfig::getPath();
    Korvane::BootConfig::setPath("configs/default.boot");
    // reset() followed by save() writes a default file, which does not exist yet. Loading the
    // editor's path afterwards brings back "Test Project".
    Korvane::BootConfig::reset();
    ASSERT_TRUE(Korvane::BootConfig::save());
    Korvane::BootConfig::setPath(editorPath.c_str());
    ASSERT_TRUE(Korvane::BootConfig::load());

    EXPECT_TRUE(Korvane::FileSystem::isFileExist("configs/default.boot"));
    EXPECT_TRUE(readFile(dataPath() + "configs/default.boot").contains(">Korvane</param>"));
    EXPECT_STREQ(Korvane::BootConfig::getWindowTitle(), "Test Project");
    Korvane::BootConfig::setPath(nullptr);
}

// Each case starts its own engine inside the loop body. The version info is the version, the
// configuration word and the build date; the regex allows a space-padded day.
TEST_F(EngineTest, VersionInfo_BuildConfiguration_NamedWithBuildDate)
{
    const struct
    {
        int configuration;
        const char *word;
    } cases[] = {{0, "Debug"}, {1, "Development"}, {2, "Release"}};
    for (const auto &c : cases) {
        Korvane::testing::setBuildConfiguration(c.configuration);
        EngineScope scope(projectPath());
        ASSERT_NE(scope.engine(), nullptr);
        EXPECT_EQ(Engine::getBuildConfiguration(), c.configuration);
        // The last 11 characters are the build date in the compiler's "Mmm dd yyyy" form.
        const std::string info = Korvane::Console::getString("engine_version_info");
        EXPECT_EQ(info.substr(0, info.size() - 11), std::string("2.19.0.3 ") + c.word + " ");
        EXPECT_TRUE(QRegularExpression("^2\\.19\\.0\\.3 \\w+ [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}$")
                        .match(QString::fromStdString(info))
                        .hasMatch())
            << info;
    }
    EXPECT_STREQ(Engine::getVersion(), "2.19.0.3");
}

// The commands are only queued by run() and take effect at iterate. quit sets the quit request,
// and world_load of a missing file logs one Xml error. editor_load takes its script from the boot
// configuration.
TEST_F(EngineTest, ConsoleBuiltins_EditorStart_BehaveAndCanBeRemoved)
{
    EngineScope scope(projectPath(), {"-boot_config", "configs/editor.boot", "-auto_quit", "1"});
    Engine *engine = scope.engine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(Korvane::Console::getInt("auto_quit"), 1) << "the user's -auto_quit reaches the console";

    Korvane::testing::LogCapture log;
    Korvane::Console::run("editor_load");
    Korvane::Console::run("world_load levels/city.world");
    Korvane::Console::run("quit");
    engine->iterate();
    EXPECT_STREQ(Korvane::Editor::getPath(), "editor2/editor.ypk") << "taken from the boot configuration";
    EXPECT_TRUE(engine->isQuitRequested());
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              std::vector<std::string>{
                  "Xml::load(): can't open \"levels/city.world\" file (No such file or directory)\n"});

    Korvane::Console::run("editor_quit");
    engine->iterate();
    EXPECT_FALSE(Korvane::Editor::isLoaded());

    // The four editor and quit commands can be removed. world_save and the two visualizer
    // variables stay registered.
    for (const char *name : {"editor_quit", "editor_load", "editor_reload", "quit"})
        EXPECT_TRUE(Korvane::Console::removeCommand(name)) << name;
    for (const char *name : {"editor_quit", "editor_load", "editor_reload", "quit"})
        EXPECT_FALSE(Korvane::Console::isCommand(name)) << name;
    EXPECT_TRUE(Korvane::Console::isCommand("world_save"));
    for (const char *name : {"show_visualizer", "visualizer_fix_flicker"})
        EXPECT_TRUE(Korvane::Console::isVariable(name)) << name;
}

// A failed load returns false and keeps the last loaded script, so reload() still succeeds with
// that script.
TEST_F(EngineTest, EditorLoad_ExistingOrMissingScript_RecordedOrRefused)
{
    EngineScope scope(projectPath());
    ASSERT_NE(scope.engine(), nullptr);
    Korvane::testing::LogCapture log;
    EXPECT_TRUE(Korvane::Editor::load("editor2/editor.ypk"));
    EXPECT_FALSE(Korvane::Editor::load("editor2/missing.ypk"));
    EXPECT_STREQ(Korvane::Editor::getPath(), "editor2/editor.ypk") << "a failed load keeps the script";
    EXPECT_TRUE(Korvane::Editor::reload());
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              std::vector<std::string>{"Editor::load(): can't find \"editor2/missing.ypk\" file\n"});
}

// A plain global, because the render callback is a function without captures; the test later finds
// its subscription by that function.
std::vector<std::string> loadingMessages;

void onLoadingScreenRender()
{
    loadingMessages.push_back(std::string(Korvane::LoadingScreen::getMessage()) + " " +
                              std::to_string(Korvane::LoadingScreen::getProgress()));
}

// Starts the engine directly with interface version 3 and a custom system proxy. No EngineScope is
// used, so Engine::shutdown must be called by hand.
TEST_F(EngineTest, LoadingScreen_DuringInit_RaisesRenderBegin)
{
    loadingMessages.clear();
    Korvane::LoadingScreen::getEventRenderBegin().connect(Korvane::MakeCallback(&onLoadingScreenRender));
    Korvane::CustomSystemProxy proxy;
    char program[] = "engine_tests";
    char dataOption[] = "-data_path";
    QByteArray data = dataPath().toUtf8();
    char *argv[] = {program, dataOption, data.data()};
    Engine *engine =
        Korvane::Engine_internal_init(3, &proxy, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 3, argv);
    // The subscription is found again by its function.
    EXPECT_TRUE(Korvane::LoadingScreen::getEventRenderBegin().disconnect(Korvane::callbackId(&onLoadingScreenRender)));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->getSystemProxy(), &proxy);
    Engine::shutdown();

    // The file system paints its screen again now and then while its walk runs.
    loadingMessages.erase(std::unique(loadingMessages.begin(), loadingMessages.end()), loadingMessages.end());
    EXPECT_EQ(loadingMessages, (std::vector<std::string>{"Filesystem initialization 0", "Engine initialization 50",
                                                         "Engine initialization 100"}));
}

} // namespace

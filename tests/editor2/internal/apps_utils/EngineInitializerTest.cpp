/*
 * Tests how the editor's engine start is assembled and run. buildEngineArguments copies the user's
 * argv and then appends each option from an EngineArguments record that the user did not give. The
 * order is: string options, the extern plugin list, tri-states, null applications, the DPI
 * awareness, and the GUID database flag. A user's -extern_plugin list is completed in place
 * instead. findArgument and joinStrings are the helpers behind the lookup and the plugin list.
 * EngineInitializer starts the engine with the built vector, shows the banner, makes a
 * SystemProxyQt when needed, and shuts the engine down when the initializer that started it is
 * destroyed.
 */
#include <apps_utils/EngineInitializer.h>

#include "AppsUtilsTestSupport.h"
#include "QtMessages.h"

#include <editor_core/engine/SystemProxyQt.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/testing/LogCapture.h>

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

#include <functional>
#include <string>
#include <vector>

namespace {

using appsutilstest::Strings;
using appsutilstest::toStrings;
using appsutilstest::toVector;

// The argv pointers point into user, which stays alive for the whole buildEngineArguments call.
Strings build(const Strings &user, EngineArguments record)
{
    std::vector<const char *> argv;
    for (const std::string &s : user)
        argv.push_back(s.c_str());
    return toStrings(apps_utils::buildEngineArguments(int(argv.size()), argv.data(), std::move(record)));
}

// The record the presenter's engine start fills.
EngineArguments presenterRecord()
{
    EngineArguments record;
    record.engine_log = "editor_log.txt";
    record.system_script = "core/korvane.ypk";
    record.boot_config = "configs/editor.boot";
    record.extern_plugins = apps_utils::getDefaultExternPlugins();
    record.boot_config_autosave = 0;
    record.main_window = 0;
    record.auto_quit = 0;
    record.skip_guidsdb = true;
    return record;
}

// This list is the expected output for presenterRecord. Note that "-dpi_awareness" "-1" comes from
// the record's default value, not from presenterRecord.
const Strings presenterOptions = {
    "-engine_log", "editor_log.txt", "-system_script", "core/korvane.ypk", "-boot_config", "configs/editor.boot",
    "-extern_plugin", "KorvaneFbxImporter,KorvaneGLTFImporter,KorvaneUsdExchanger", "-boot_config_autosave", "0",
    "-main_window", "0", "-auto_quit", "0", "-dpi_awareness", "-1", "-skip_guidsdb"};

Strings concat(Strings first, const Strings &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

TEST(EngineArguments_Default, PresenterRecordWithoutUserOptions_GivesTheFullDefaultVector)
{
    const Strings program = {"KorvaneEditor", "-data_path", "/p/data/"};
    // The user's arguments come first unchanged, and the record's options follow them. With no
    // user arguments the output is the options alone.
    EXPECT_EQ(build(program, presenterRecord()), concat(program, presenterOptions));
    EXPECT_EQ(build({}, presenterRecord()), presenterOptions);
}

TEST(EngineArguments_Default, EmptyRecord_AddsOnlyTheDpiAwareness)
{
    // A default-built record adds nothing but its DPI awareness of -1.
    EXPECT_EQ(build({"a", "b"}, EngineArguments()), Strings({"a", "b", "-dpi_awareness", "-1"}));
}

namespace {

struct BuildCase
{
    const char *name;
    Strings user;
    std::function<void(EngineArguments &)> setUp;
    // What follows the user's arguments.
    Strings added;
};

// Each case lists only what is appended. The test prepends c.user itself, because the user's
// arguments are always kept as given.
const std::vector<BuildCase> buildCases = {
    // Matching an option: leading dashes collapse, "=value" is never matched, case counts, and
    // a value that spells the option counts as the option.
    {"two leading dashes", {"--engine_log", "mine.txt"}, [](EngineArguments &r) { r.engine_log = "e.txt"; },
     {"-dpi_awareness", "-1"}},
    {"three leading dashes", {"---boot_config", "b.boot"}, [](EngineArguments &r) { r.boot_config = "c.boot"; },
     {"-dpi_awareness", "-1"}},
    {"value after an equals sign", {"-engine_log=mine.txt"}, [](EngineArguments &r) { r.engine_log = "e.txt"; },
     {"-engine_log", "e.txt", "-dpi_awareness", "-1"}},
    {"longer option with the same start", {"-boot_config_autosave", "1"},
     [](EngineArguments &r) { r.boot_config = "c.boot"; }, {"-boot_config", "c.boot", "-dpi_awareness", "-1"}},
    {"other letter case", {"-Engine_Log", "x"}, [](EngineArguments &r) { r.engine_log = "e.txt"; },
     {"-engine_log", "e.txt", "-dpi_awareness", "-1"}},
    {"value spelling the option", {"-title", "-main_window"}, [](EngineArguments &r) { r.main_window = 0; },
     {"-dpi_awareness", "-1"}},
    {"empty and dashless elements", {"", "engine_log", "x"}, [](EngineArguments &r) { r.engine_log = "e.txt"; },
     {"-engine_log", "e.txt", "-dpi_awareness", "-1"}},
    // String options: an empty value adds nothing; the order is log, script, boot configuration.
    {"empty strings", {}, [](EngineArguments &r) { r.system_script = "s.ypk"; },
     {"-system_script", "s.ypk", "-dpi_awareness", "-1"}},
    // Tri-states: 0 and 1 as given, 2 left out, anything else "0"; the user's option wins.
    {"tri-state on", {}, [](EngineArguments &r) { r.microprofile_enabled = 1; },
     {"-microprofile_enabled", "1", "-dpi_awareness", "-1"}},
    {"tri-state off", {}, [](EngineArguments &r) { r.auto_quit = 0; }, {"-auto_quit", "0", "-dpi_awareness", "-1"}},
    {"tri-state other value", {}, [](EngineArguments &r) { r.boot_config_autosave = 7; },
     {"-boot_config_autosave", "0", "-dpi_awareness", "-1"}},
    {"tri-state unset", {}, [](EngineArguments &r) { r.main_window = 2; }, {"-dpi_awareness", "-1"}},
    {"tri-state given by the user", {"-main_window", "1"}, [](EngineArguments &r) { r.main_window = 0; },
     {"-dpi_awareness", "-1"}},
    {"tri-state order", {},
     [](EngineArguments &r) { r.auto_quit = r.main_window = r.microprofile_enabled = r.boot_config_autosave = 1; },
     {"-boot_config_autosave", "1", "-microprofile_enabled", "1", "-main_window", "1", "-auto_quit", "1",
      "-dpi_awareness", "-1"}},
    // Null applications and the GUID database flag.
    {"null applications", {}, [](EngineArguments &r) { r.video_app_null = r.sound_app_null = true; },
     {"-video_app", "null", "-sound_app", "null", "-dpi_awareness", "-1"}},
    {"applications given by the user", {"-video_app", "vulkan", "--sound_app", "fmod"},
     [](EngineArguments &r) { r.video_app_null = r.sound_app_null = true; }, {"-dpi_awareness", "-1"}},
    {"skip GUID database", {}, [](EngineArguments &r) { r.skip_guidsdb = true; },
     {"-dpi_awareness", "-1", "-skip_guidsdb"}},
    {"skip GUID database given by the user", {"-skip_guidsdb"}, [](EngineArguments &r) { r.skip_guidsdb = true; },
     {"-dpi_awareness", "-1"}},
    // The DPI awareness is never looked up.
    {"user's DPI awareness", {"-dpi_awareness", "2"}, [](EngineArguments &r) { r.dpi_awareness = 1; },
     {"-dpi_awareness", "1"}},
};

} // namespace

TEST(EngineArguments_Build, EachRule_AddsExactlyWhatTheUserLacks)
{
    for (const BuildCase &c : buildCases) {
        EngineArguments record;
        c.setUp(record);
        // The record is moved in, matching how buildEngineArguments takes it by value.
        EXPECT_EQ(build(c.user, std::move(record)), concat(c.user, c.added)) << c.name;
    }
}

namespace {

struct PluginCase
{
    const char *name;
    Strings user;
    Strings expected;
};

// The editor's plugins come from getDefaultExternPlugins. Comparison is case-sensitive, so
// "korvanefbximporter" does not count and KorvaneFbxImporter is appended.
const std::vector<PluginCase> pluginCases = {
    {"user list lacking two", {"-extern_plugin", "MyPlugin,KorvaneFbxImporter"},
     {"-extern_plugin", "MyPlugin,KorvaneFbxImporter,KorvaneGLTFImporter,KorvaneUsdExchanger", "-dpi_awareness", "-1"}},
    {"all three in reverse order", {"-extern_plugin", "KorvaneUsdExchanger,KorvaneGLTFImporter,KorvaneFbxImporter"},
     {"-extern_plugin", "KorvaneUsdExchanger,KorvaneGLTFImporter,KorvaneFbxImporter", "-dpi_awareness", "-1"}},
    {"other letter case", {"--extern_plugin", "korvanefbximporter,KorvaneGLTFImporter,KorvaneUsdExchanger"},
     {"--extern_plugin", "korvanefbximporter,KorvaneGLTFImporter,KorvaneUsdExchanger,KorvaneFbxImporter",
      "-dpi_awareness", "-1"}},
    {"user's repeats kept", {"-extern_plugin", "A,A,KorvaneFbxImporter", "-x"},
     {"-extern_plugin", "A,A,KorvaneFbxImporter,KorvaneGLTFImporter,KorvaneUsdExchanger", "-x", "-dpi_awareness",
      "-1"}},
    {"only the first option merged", {"-extern_plugin", "A", "-extern_plugin", "B"},
     {"-extern_plugin", "A,KorvaneFbxImporter,KorvaneGLTFImporter,KorvaneUsdExchanger", "-extern_plugin", "B",
      "-dpi_awareness", "-1"}},
    // Without a value the option stays, and the editor's list follows the string options.
    {"option as the last argument", {"-main", "-extern_plugin"},
     {"-main", "-extern_plugin", "-engine_log", "e.txt", "-extern_plugin",
      "KorvaneFbxImporter,KorvaneGLTFImporter,KorvaneUsdExchanger", "-boot_config_autosave", "0", "-dpi_awareness",
      "-1"}},
};

} // namespace

TEST(EngineArguments_Plugins, EachUserList_GetsTheMissingEditorPluginsInPlace)
{
    for (const PluginCase &c : pluginCases) {
        EngineArguments record;
        record.extern_plugins = apps_utils::getDefaultExternPlugins();
        // When -extern_plugin has no value, a string option and a tri-state are set too. The
        // expected vector then shows the plugin list landing between them.
        const bool last = c.user.back() == "-extern_plugin";
        if (last) {
            record.engine_log = "e.txt";
            record.boot_config_autosave = 0;
        }
        EXPECT_EQ(build(c.user, std::move(record)), c.expected) << c.name;
    }
}

TEST(EngineArguments_Build, NullArgument_BecomesEmptyString)
{
    const char *argv[] = {"KorvaneEditor", nullptr};
    // A null element is kept as an empty string. With argc 0 and no argv, only the record's
    // options come out.
    const auto result = apps_utils::buildEngineArguments(2, argv, EngineArguments());
    EXPECT_EQ(toStrings(result), Strings({"KorvaneEditor", "", "-dpi_awareness", "-1"}));
    EXPECT_EQ(toStrings(apps_utils::buildEngineArguments(0, nullptr, EngineArguments())),
              Strings({"-dpi_awareness", "-1"}));
}

TEST(EngineArguments_Record, Move_LeavesTheSourceEmptyAndCopiesTheRest)
{
    EngineArguments record = presenterRecord();
    record.dpi_awareness = 2;
    // The moved-from record is checked afterwards on purpose: its strings and plugin list are
    // empty, while the scalars are carried into moved.
    EngineArguments moved(std::move(record));
    EXPECT_TRUE(record.engine_log.empty());
    EXPECT_TRUE(record.extern_plugins.empty());
    EXPECT_STREQ(moved.engine_log.get(), "editor_log.txt");
    EXPECT_EQ(moved.extern_plugins.size(), 3);
    EXPECT_EQ(moved.dpi_awareness, 2);
    EXPECT_TRUE(moved.skip_guidsdb);
    // force_system_proxy was never set here, so this checks the record's default value.
    EXPECT_TRUE(moved.force_system_proxy);
}

TEST(EngineArguments_Find, Options_FoundAtTheirFirstIndex)
{
    // Leading dashes collapse, so "--vr_app" matches "-vr_app" at index 2, the first match. "-a=1"
    // does not match "-a", and "-vr" is not a prefix match.
    const auto arguments = toVector({"prog", "-a=1", "--vr_app", "openxr", "-video_offscreen", "-vr_app", ""});
    EXPECT_EQ(apps_utils::findArgument(arguments, "-vr_app"), 2);
    EXPECT_EQ(apps_utils::findArgument(arguments, "-video_offscreen"), 4);
    EXPECT_EQ(apps_utils::findArgument(arguments, "-a"), -1);
    EXPECT_EQ(apps_utils::findArgument(arguments, "-vr"), -1);
    EXPECT_EQ(apps_utils::findArgument(Korvane::Vector<Korvane::String>(), "-vr_app"), -1);
}

TEST(EngineArguments_Join, Strings_JoinedWithSeparatorsBetweenOnly)
{
    // Separators go only between elements, so an empty vector gives an empty string and one
    // element gives itself.
    EXPECT_STREQ(apps_utils::joinStrings(toVector({}), ",").get(), "");
    EXPECT_STREQ(apps_utils::joinStrings(toVector({"KorvaneFbxImporter"}), ",").get(), "KorvaneFbxImporter");
    EXPECT_STREQ(apps_utils::joinStrings(toVector({"a", "b", "c"}), ", ").get(), "a, b, c");
}

TEST(EngineArguments_Locale, GermanLocale_DpiAwarenessStaysPlainDecimal)
{
    const QLocale previous;
    // The C locale name is copied into a std::string because the buffer setlocale returns may
    // change on the next call.
    const std::string previous_c = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EngineArguments record;
    // -1234567 would be written with digit grouping under a German locale. The expected "-1234567"
    // shows the number is formatted independently of both the Qt and the C locale.
    record.dpi_awareness = -1234567;
    const Strings result = build({}, std::move(record));
    // Both locales are restored before the check, so later tests run under the previous ones.
    std::setlocale(LC_ALL, previous_c.c_str());
    QLocale::setDefault(previous);
    EXPECT_EQ(result, Strings({"-dpi_awareness", "-1234567"}));
}

TEST(EngineArgumentsDeathTest, BrokenPreconditions_Abort)
{
    const auto arguments = toVector({"-a"});
    // The option name has to start with '-', joined strings have to be non-empty, and argc cannot
    // be negative.
    EXPECT_DEATH(apps_utils::findArgument(arguments, "a"), "arg_name_with_hyphen\\[0\\] == '-'");
    EXPECT_DEATH(apps_utils::joinStrings(toVector({"a", ""}), ","), "strings\\[i\\]\\.size\\(\\)");
    EXPECT_DEATH(apps_utils::buildEngineArguments(-1, nullptr, EngineArguments()), "argc >= 0");
}

namespace {

// The engine on a copy of the sample, started and stopped by the initializers under test.
class EngineInitializerTest : public appsutilstest::ShowcaseCopy
{
protected:
    // argv points into user, which lives until this function returns, and the initializer is built
    // inside that span.
    std::unique_ptr<apps_utils::EngineInitializer> start(const Strings &options, bool force_system_proxy)
    {
        const Strings user = concat({"tool", "-data_path", dataPathUtf8().toStdString()}, options);
        std::vector<const char *> argv;
        for (const std::string &s : user)
            argv.push_back(s.c_str());
        EngineArguments record;
        record.force_system_proxy = force_system_proxy;
        return std::make_unique<apps_utils::EngineInitializer>(int(argv.size()), argv.data(), std::move(record));
    }
};

const Strings engineBanner = {
    "###################################################", "###################################################",
    "############## Engine Initialization ##############", "###################################################",
    "###################################################"};

} // namespace

TEST_F(EngineInitializerTest, StartTwice_SecondLogsFatalAndLeavesTheEngineAlone)
{
    appsutilstest::QtMessages info(QtInfoMsg);
    // The first start uses a null video application and no force, and it prints the engine banner.
    auto first = start({"-video_app", "null"}, false);
    ASSERT_TRUE(Korvane::Engine::isInitialized());
    EXPECT_EQ(info.texts(), engineBanner);
    // The engine runs with the very vector the initializer built.
    EXPECT_EQ(toStrings(Korvane::Engine::get()->getCommandLine()), toStrings(first->arguments()));

    Korvane::testing::LogCapture log;
    // The second start finds the engine already running. It logs the fatal line, builds no
    // arguments, makes no proxy and prints no second banner.
    auto second = start({"-video_app", "null"}, true);
    EXPECT_EQ(log.texts(Korvane::Log::Fatal),
              Strings({"EngineInitializer error: the engine is already initialized.\n"}));
    EXPECT_TRUE(second->arguments().empty());
    EXPECT_EQ(second->systemProxy(), nullptr);
    EXPECT_EQ(info.texts(), engineBanner);

    // Destroying the second initializer leaves the engine running. Only the first, which started
    // it, shuts it down.
    second.reset();
    EXPECT_TRUE(Korvane::Engine::isInitialized());
    first.reset();
    EXPECT_FALSE(Korvane::Engine::isInitialized());
}

TEST_F(EngineInitializerTest, SystemProxy_MadeUnlessNullVideoWithoutForce)
{
    const struct
    {
        Strings options;
        bool force;
        bool proxy;
    } cases[] = {
        {{"-video_app", "null"}, false, false},
        {{"--video_app", "null"}, false, false},
        {{"-video_app", "null"}, true, true},
        {{}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options) + (c.force ? " forced" : ""));
        // Each round's initializer is destroyed at the end of the loop body, so every case starts
        // the engine afresh.
        auto engine = start(c.options, c.force);
        ASSERT_TRUE(Korvane::Engine::isInitialized());
        SystemProxyQt *proxy = engine->systemProxy();
        EXPECT_EQ(proxy != nullptr, c.proxy);
        // The engine holds the same proxy as the initializer, and both are null when none is made.
        EXPECT_EQ(Korvane::Engine::get()->getSystemProxy(), static_cast<Korvane::CustomSystemProxy *>(proxy));
        if (proxy) {
            // The force value from the record is carried into the proxy.
            EXPECT_EQ(proxy->force, c.force);
            EXPECT_TRUE(proxy->isEngineInitialized());
        }
    }
}

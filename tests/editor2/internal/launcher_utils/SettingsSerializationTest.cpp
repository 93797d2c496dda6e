/*
 * Tests turning launcher settings into JSON text and back. toJson output is compared byte for byte
 * with golden files in the test data. fromJson fills an existing record: some missing parts keep
 * what the record held, others reset, and a file that can't be used leaves the record unchanged
 * with one warning. convertToArgs builds a command line from the parameters' chosen arguments
 * followed by the fixed ones.
 */
#include <launcher_utils/SettingsSerialization.h>

#include <korvane/testing/LogCapture.h>
#include <testsupport/Paths.h>

#include <QFile>

#include <gtest/gtest.h>

using build::LauncherCommandLine;
using build::LauncherParameter;
using build::LauncherSettings;
using build::core_enums::Binary;
using build::core_enums::BuildConfiguration;
using build::core_enums::SDKEdition;
using build::launcher_enums::LauncherParameterType;
using Korvane::Log;
using Korvane::testing::LogCapture;
namespace ss = build::SettingsSerialization;

namespace {

// If the file can't be opened, the failed expectation names it and readAll returns empty bytes, so
// the comparison fails as well.
QByteArray golden(const char *name)
{
    QFile file(testsupport::dataPath(QStringLiteral("build/%1").arg(QLatin1String(name))));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

LauncherParameter choice(const QString &label, int index, const QVector<LauncherParameter::Item> &items)
{
    LauncherParameter parameter;
    parameter.type = LauncherParameterType::Choice;
    // The aggregate order is label, items, index, which differs from the helper's argument order.
    parameter.choice = {label, items, index};
    return parameter;
}

LauncherParameter check(const QString &label, int state, const QStringList &off, const QStringList &on)
{
    LauncherParameter parameter;
    parameter.type = LauncherParameterType::Check;
    // The aggregate order is label, off, on, state.
    parameter.check = {label, off, on, state};
    return parameter;
}

// Nearly every field is set away from its default, including show = false, so the fromJson tests
// can tell a kept value from a reset one.
LauncherSettings fullSettings()
{
    LauncherCommandLine cmd;
    cmd.args = QStringList{"-video_app", "vulkan", "-sound_app", "auto", "-data_path", "../data/"};
    cmd.params = {choice("Resolution", 1,
                         {{"1280x720 [16:9]", {"-main_window_size", "1280", "720"}},
                          {"1920x1080 [16:9]", {"-main_window_size", "1920", "1080"}}}),
                  check("Sound", 0, {"-sound_app", "null"}, {})};
    LauncherSettings settings(BuildConfiguration::Development, Binary::Debug, "Forest", SDKEdition::Vellor,
                              "bin/Forest_x64.exe", "bin/Forest_x64d.exe", "bin/Forest_x64dd.exe",
                              "launcher/banner.png", "launcher/icon.png", cmd);
    settings.show = false;
    return settings;
}

} // namespace

TEST(SettingsSerialization, DefaultRecord_WritesTheGoldenFile)
{
    // The comparison is byte for byte, so key order, spacing and number formatting all matter. Any
    // change to the format means updating the golden files.
    EXPECT_EQ(ss::toJson(LauncherSettings()), golden("launcher_defaults.lconfig"));
}

TEST(SettingsSerialization, FullRecord_WritesTheGoldenFile)
{
    EXPECT_EQ(ss::toJson(fullSettings()), golden("launcher_full.lconfig"));
}

TEST(SettingsSerialization, RoundTrip_GivesTheSameRecord)
{
    for (const LauncherSettings &written : {LauncherSettings(), fullSettings()}) {
        LauncherSettings read;
        // show is started opposite to the written value, so the round trip proves it was read and
        // not just left as it was.
        read.show = !written.show;
        ASSERT_TRUE(ss::fromJson(ss::toJson(written), read));
        // Comparing the two texts covers every field without checking each one.
        EXPECT_EQ(ss::toJson(read), ss::toJson(written));
    }
    LauncherSettings read;
    // Reading the golden file directly checks that its texts map to the expected enumeration
    // values.
    ASSERT_TRUE(ss::fromJson(golden("launcher_full.lconfig"), read));
    EXPECT_EQ(read.binary, Binary::Debug);
    EXPECT_EQ(read.build, BuildConfiguration::Development);
    EXPECT_EQ(read.sdk_edition, SDKEdition::Vellor);
    EXPECT_EQ(read.app_icon, QStringLiteral("launcher/icon.png"));
    EXPECT_EQ(read.cmd.params.size(), 2);
}

// Missing parts keep what the record held; the enumerations fall back to their defaults.
TEST(SettingsSerialization, FromJson_PartialMainKeepsOrResetsAsTheFormatSays)
{
    LauncherSettings settings = fullSettings();
    // build, binary and sdk_edition are missing and reset to Release, Release and Unknown. An
    // empty "paths" object leaves every path as it was (release stays), and an empty "params"
    // array keeps both parameters while "args" is replaced.
    ASSERT_TRUE(ss::fromJson(R"({"main": {"name": "Oak", "paths": {}, "cmd": {"args": ["-a"], "params": []}}})",
                             settings));
    EXPECT_EQ(settings.name, QStringLiteral("Oak"));
    EXPECT_EQ(settings.build, BuildConfiguration::Release);
    EXPECT_EQ(settings.binary, Binary::Release);
    EXPECT_EQ(settings.sdk_edition, SDKEdition::Unknown);
    EXPECT_FALSE(settings.show);
    EXPECT_EQ(settings.release, QStringLiteral("bin/Forest_x64.exe"));
    EXPECT_EQ(settings.cmd.args, QStringList{"-a"});
    EXPECT_EQ(settings.cmd.params.size(), 2);

    // A non-empty "paths" object replaces all the paths, so release becomes empty. A missing "cmd"
    // keeps the args from before.
    ASSERT_TRUE(ss::fromJson(R"({"main": {"paths": {"dev": "d.exe"}}})", settings));
    EXPECT_EQ(settings.dev, QStringLiteral("d.exe"));
    EXPECT_EQ(settings.release, QString());
    EXPECT_EQ(settings.cmd.args, QStringList{"-a"});
}

// One warning when the file cannot be used; bad values fall back silently.
TEST(SettingsSerialization, FromJson_DamagedFilesFailWithAWarningOrFallBackSilently)
{
    struct Case
    {
        const char *json;
        bool result;
        int warnings;
    };
    // The first six cases fail with one warning each: text that isn't JSON, a top level that isn't
    // an object, a missing "main", and a "main" that is empty or not an object. The last two
    // succeed silently although every value has the wrong text or type.
    const Case cases[] = {
        {"not json", false, 1},
        {"[1, 2]", false, 1},
        {"{}", false, 1},
        {R"({"other": {}})", false, 1},
        {R"({"main": {}})", false, 1},
        {R"({"main": []})", false, 1},
        {R"({"main": {"build": "release", "binary": "SIZE", "sdk_edition": 3, "show": "yes"}})", true, 0},
        {R"({"main": {"name": ["x"], "paths": {"release": 1}, "cmd": {"args": ["-a", 2], "params": 5}}})", true,
         0},
    };
    for (const Case &c : cases) {
        LogCapture capture;
        LauncherSettings settings = fullSettings();
        EXPECT_EQ(ss::fromJson(c.json, settings), c.result) << c.json;
        EXPECT_EQ(int(capture.texts(Log::Warning).size()), c.warnings) << c.json;
        // After a failure the record must be exactly as it was before the call.
        if (!c.result) {
            EXPECT_EQ(ss::toJson(settings), ss::toJson(fullSettings())) << c.json;
            continue;
        }
        EXPECT_EQ(settings.build, BuildConfiguration::Release) << c.json;
        EXPECT_EQ(settings.binary, Binary::Release) << c.json;
        EXPECT_EQ(settings.sdk_edition, SDKEdition::Unknown) << c.json;
        EXPECT_FALSE(settings.show) << c.json;
        // A wrong-typed name and a missing name both read as empty, replacing "Forest".
        EXPECT_EQ(settings.name, QString()) << c.json;
    }
}

// Every element of the arguments is one argument, an element that is no text an empty one.
TEST(SettingsSerialization, FromJson_EveryArgumentElementCounts)
{
    LogCapture capture;
    LauncherSettings settings;
    // The number 2 becomes an empty argument, and nothing at all is logged at any level.
    ASSERT_TRUE(ss::fromJson(R"({"main": {"binary": "release", "cmd": {"args": ["-a", 2]}}})", settings));
    EXPECT_EQ(settings.binary, Binary::Release);
    EXPECT_EQ(settings.cmd.args, (QStringList{"-a", ""}));
    EXPECT_TRUE(capture.lines().empty());
}

TEST(SettingsSerialization, ConvertToArgs_ChosenArgumentsThenFixedOnes)
{
    struct Case
    {
        const char *name;
        QVector<LauncherParameter> params;
        QStringList expected;
        std::vector<std::string> warnings;
    };
    const QVector<LauncherParameter::Item> items{{"A", {"-a"}}, {"B", {"-b", "1"}}};
    // A Check contributes on_args for state 1 and off_args for state 0, and a Choice contributes
    // the arguments of its indexed item. An index or state of -1 adds nothing silently, while
    // index 5 or state 2 adds nothing with a warning. A list made only of empty texts is dropped,
    // but an empty text next to a real one is kept. The fixed "-x", "" always come last, its empty
    // text included.
    const Case cases[] = {
        {"check on", {check("Fast", 1, {}, {"-c"})}, {"-c", "-x", ""}, {}},
        {"check off and choice", {check("Fast", 0, {"-off"}, {"-c"}), choice("Mode", 1, items)},
         {"-off", "-b", "1", "-x", ""}, {}},
        {"no choice or state", {choice("Mode", -1, items), check("Fast", -1, {"-off"}, {"-c"})}, {"-x", ""}, {}},
        {"none", {LauncherParameter()}, {"-x", ""}, {}},
        {"bad index", {choice("Mode", 5, items)}, {"-x", ""},
         {"[Build Tool] convertToArgs, the Choice parameter has an invalid index ( \"Mode\" ).\n"}},
        {"bad state", {check("Fast", 2, {"-off"}, {"-c"})}, {"-x", ""},
         {"[Build Tool] convertToArgs, the Check parameter has an invalid state ( \"Fast\" ).\n"}},
        {"only empty texts", {check("Fast", 1, {}, {"", ""})}, {"-x", ""}, {}},
        {"an empty text beside one", {check("Fast", 1, {}, {"", "-v"})}, {"", "-v", "-x", ""}, {}},
    };
    for (const Case &c : cases) {
        LogCapture capture;
        // The braces build the command line from the fixed args and the case's parameters.
        EXPECT_EQ(ss::convertToArgs({{"-x", ""}, c.params}), c.expected) << c.name;
        EXPECT_EQ(capture.texts(Log::Warning), c.warnings) << c.name;
    }
}
